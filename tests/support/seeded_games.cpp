// The seeded games: each move random, or the computer's for one side in the first few games.
#include "support/seeded_games.h"

#include <gtest/gtest.h>

#include "app/cli/splitmix64.h"
#include "game/game_driver.h"
#include "support/positions.h"

std::vector<GameContext> seededGames() {
  std::vector<GameContext> games;
  games.push_back(contextAfter({"d2d4", "d7d5", "b1c3", "b8c6", "c1f4", "c8f5", "d1d2", "d8d7", "e1c1", "e8c8"}));
  beginTurn(games.back());
  for (int32_t game = 0; game < kSeededGames; ++game) {
    SplitMix64 random{0x9A3E0000ULL + static_cast<uint64_t>(game)};
    const Side computerSide = game < 8 ? sideOfNumber(game % 2) : kNoSide;
    GameContext ctx = newGameContext();
    for (;;) {
      beginTurn(ctx);
      if (isGameOver(statusOf(ctx)) || ctx.plyCount == 400) break;
      MoveText move(moveAt(ctx.legalMoves, 1 + randomBelow(random, moveCount(ctx.legalMoves))));
      if (ctx.sideToMove == computerSide) {
        analyseTurn(ctx);
        move = ctx.chosenMove;
      }
      EXPECT_TRUE(playTurnMove(ctx, move));
      releaseTurnAnalysis(ctx);
    }
    games.push_back(std::move(ctx));
  }
  return games;
}
