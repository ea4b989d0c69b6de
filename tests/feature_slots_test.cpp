// Every carried feature slot on a small position where one candidate sets it to a value of its own,
// and the pawn formation on each file, the rim files included.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

#include "choice/features.h"
#include "game/game_driver.h"
#include "rules/fen.h"
#include "support/positions.h"

namespace {

// The analysed turn of a game from fen (empty: the initial position) after the moves, as a turn has it.
GameContext analysedGame(std::string_view fen, std::initializer_list<std::string_view> moves) {
  GameContext ctx = newGameContext();
  if (!fen.empty()) {
    FenPosition position;
    const std::string error = parseFen(fen, position);
    EXPECT_EQ(error, "") << fen;
    startGameFromPosition(ctx, position);
  }
  for (const std::string_view move : moves) {
    beginTurn(ctx);
    EXPECT_TRUE(playTurnMove(ctx, move)) << move;
  }
  beginTurn(ctx);
  analyseTurn(ctx);
  return ctx;
}

// The value of slot in the features of candidate move; NaN when move is not a candidate.
float slotFor(const GameContext& ctx, std::string_view move, int32_t slot) {
  for (int32_t i = 1; i <= moveCount(ctx.rootMoves); ++i) {
    if (moveAt(ctx.rootMoves, i) == move) return slotOf(computeFeatures(ctx, i), slot);
  }
  ADD_FAILURE() << move << " is not a candidate";
  return std::numeric_limits<float>::quiet_NaN();
}

struct SlotCase {
  int32_t slot;
  const char* what;
  const char* fen;  // empty: the initial position, then the moves
  std::initializer_list<std::string_view> moves;
  const char* candidate;
  float value;
};

TEST(FeatureSlots, EachCarriedSlotSetByOneCandidate) {
  const SlotCase cases[] = {
      {kCapturedKindSlot, "black pawn takes the queen", "7k/8/8/4p3/3Q4/8/8/7K b - - 0 1", {}, "e5d4", 5},
      {kGivesCheckSlot, "black rook checks from a1", "4k3/r7/8/8/8/8/8/4K3 b - - 0 1", {}, "a7a1", 1},
      {kMatesOpponentSlot, "black rook mates on a8", "7K/8/6k1/8/8/8/8/r7 b - - 0 1", {}, "a1a8", 99},
      {kStalematesOpponentSlot, "black queen to g3", "8/8/8/8/6q1/8/5k2/7K b - - 0 1", {}, "g4g3", 98},
      {kAllowsMateSlot, "a7a6 leaves b8 to the rook", "6k1/p4ppp/8/8/8/8/6PP/1R4K1 b - - 0 1", {}, "a7a6", -99},
      {kKnightDevelopmentSlot, "black knight from its home row", "", {"e2e4"}, "b8c6", 1},
      {kKnightForkSlot, "knight on c7 forks king and rook", "r3k3/8/8/3N4/8/8/8/4K3 w - - 0 1", {}, "d5c7", 10},
      // From its home row, with knights three squares below and to the left of f5; h5's side is off the board.
      {kBishopDevelopmentSlot, "black bishop to f5", "2b1k3/8/8/2N5/8/8/5N2/4K3 b - - 0 1", {}, "c8f5", 3},
      {kCastlesSlot, "black castles queen side", "r3k3/8/8/8/8/8/8/4K3 b q - 0 1", {}, "e8c8", 3},
      // The king takes the queen back and nothing retakes: 2 x rook - 10.
      {kHangingPenaltySlot, "queen takes a rook beside the king", "4k3/3r4/8/8/8/8/8/3QK3 w - - 0 1", {}, "d1d7", -2},
      {kTradeGainSlot, "black pawn takes a knight", "4k3/8/8/3p4/4N3/8/8/4K3 b - - 0 1", {}, "d5e4", 10},
      {kSafePawnCaptureSlot, "black pawn takes a lone pawn", "4k3/8/8/4p3/3P4/8/8/4K3 b - - 0 1", {}, "e5d4", 10},
      {kPawnThreatSlot, "black pawn push next to a knight", "4k3/3p4/8/4N3/8/8/8/4K3 b - - 0 1", {}, "d7d6", 1},
      // Rook and bishop can each take the queen on d4: 5 + 5.
      {kExposureSlot, "black queen into two captures", "k2q4/8/8/8/8/8/5B2/3R3K b - - 0 1", {}, "d8d4", -10},
      {kPawnShelterSlot, "black pawn ahead of its two neighbours", "4k3/8/3ppp2/8/8/8/8/4K3 b - - 0 1", {}, "e6e5", 2},
      {kPawnCentralitySlot, "black g-pawn", "", {"e2e4"}, "g7g6", -1},
      {kPieceBiasSlot, "black rook move", "r3k3/8/8/8/8/8/8/4K3 b - - 0 1", {}, "a8a7", -1},
      // Both white knights reach e4, no black piece does: control 2.
      {kPawnControlSlot, "white pawn to e4", "4k3/8/8/8/8/2N1P3/5N2/4K3 w - - 0 1", {}, "e3e4", 0.2f},
      {kMoveReversalSlot, "black knight straight back", "", {"g1f3", "g8f6", "b1c3"}, "f6g8", -1},
      {kPawnFormationSlot, "g2 under f3 and h3", "4k3/8/8/8/8/5P2/6PP/4K3 w - - 0 1", {}, "h2h3", -1},
  };
  for (const SlotCase& c : cases) {
    const GameContext ctx = analysedGame(c.fen, c.moves);
    EXPECT_EQ(slotFor(ctx, c.candidate, c.slot), c.value) << "slot " << c.slot << ", " << c.what;
  }
}

// Only pawns on the b- to g-file count, whatever the bit patterns of the rim files.
TEST(FeatureSlots, PawnFormationOnEveryFile) {
  struct Case {
    const char* what;
    const char* fen;
    const char* candidate;
    float value;
  };
  const Case cases[] = {
      {"b4 under a5 and c5", "4k3/8/8/2P5/PP6/8/8/4K3 w - - 0 1", "a4a5", -1},
      {"c4 under b5 and d5", "4k3/8/8/3P4/1PP5/8/8/4K3 w - - 0 1", "b4b5", -1},
      {"d4 under c5 and e5", "4k3/8/8/4P3/2PP4/8/8/4K3 w - - 0 1", "c4c5", -1},
      {"e4 under d5 and f5", "4k3/8/8/5P2/3PP3/8/8/4K3 w - - 0 1", "d4d5", -1},
      {"f4 under e5 and g5", "4k3/8/8/6P1/4PP2/8/8/4K3 w - - 0 1", "e4e5", -1},
      {"g4 under f5 and h5", "4k3/8/8/7P/5PP1/8/8/4K3 w - - 0 1", "f4f5", -1},
      // a4's neighbours one square before it in the board's order are b5 and h6 (a rank up).
      {"a4 with b5 and h6", "4k3/8/7P/8/PP6/8/8/4K3 w - - 0 1", "b4b5", 0},
      // h4's are g5 and a4 (on its own rank).
      {"h4 with g5 and a4", "4k3/8/8/8/P5PP/8/8/4K3 w - - 0 1", "g4g5", 0},
      {"black e5 over d4 and f4", "4k3/8/8/3pp3/5p2/8/8/4K3 b - - 0 1", "d5d4", -1},
  };
  for (const Case& c : cases) {
    const GameContext ctx = analysedGame(c.fen, {});
    EXPECT_EQ(slotFor(ctx, c.candidate, kPawnFormationSlot), c.value) << c.what;
  }
}

}  // namespace
