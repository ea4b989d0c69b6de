// The opening book along each of its thirteen lines: at every half-move it answers, the move the
// computer plays in a game that has followed the line so far.
#include <gtest/gtest.h>

#include <string>

#include "game/game_driver.h"
#include "support/positions.h"

namespace {

struct BookLine {
  const char* moves;       // the line's four half-moves
  const char* answers[4];  // the book's move after the line's first 0, 1, 2 and 3 half-moves
};

TEST(OpeningBookLines, EveryHistoryOfEveryLineGetsItsMove) {
  // Where two lines share a beginning, the earlier one answers it (line 2 after c2c4c7c6, say).
  const BookLine lines[] = {
      {"c2c4c7c6g1f3d7d5", {"e2e4", "c7c6", "g1f3", "d7d5"}}, {"c2c4c7c6d2d4d7d5", {"e2e4", "c7c6", "g1f3", "d7d5"}},
      {"d2d4g8f6c2c4e7e6", {"e2e4", "g8f6", "c2c4", "e7e6"}}, {"d2d4g8f6c1g5f6e4", {"e2e4", "g8f6", "c2c4", "f6e4"}},
      {"d2d4g8f6g1f3d7d5", {"e2e4", "g8f6", "c2c4", "d7d5"}}, {"e2e4e7e5g1f3b8c6", {"e2e4", "e7e5", "g1f3", "b8c6"}},
      {"e2e4c7c5g1f3d7d6", {"e2e4", "e7e5", "g1f3", "d7d6"}}, {"e2e4d7d5e4d5d8d5", {"e2e4", "e7e5", "e4d5", "d8d5"}},
      {"e2e4e7e6d2d4d7d5", {"e2e4", "e7e5", "d2d4", "d7d5"}}, {"e2e4c7c6d2d4d7d5", {"e2e4", "e7e5", "d2d4", "d7d5"}},
      {"e2e4g8f6e4e5f6d5", {"e2e4", "e7e5", "e4e5", "f6d5"}}, {"g1f3g8f6c2c4c7c6", {"e2e4", "g8f6", "c2c4", "c7c6"}},
      {"g1f3g8f6d2d4d7d5", {"e2e4", "g8f6", "c2c4", "d7d5"}},
  };
  for (const BookLine& line : lines) {
    const std::string moves = line.moves;
    GameContext ctx = newGameContext();
    for (int32_t ply = 0; ply < 4; ++ply) {
      beginTurn(ctx);
      analyseTurn(ctx);
      EXPECT_EQ(ctx.chosenMove, line.answers[ply]) << '"' << moves.substr(0, 4 * static_cast<size_t>(ply)) << '"';
      ASSERT_TRUE(playTurnMove(ctx, moves.substr(4 * static_cast<size_t>(ply), 4))) << moves << " half-move " << ply;
      releaseTurnAnalysis(ctx);
    }
  }
}

}  // namespace
