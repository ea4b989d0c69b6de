// The move choice: the follow-up ply, each feature slot on a position that isolates it, the rounded
// score, the selection, the opening book, and the game state around the analysis step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "choice/features.h"
#include "choice/follow_ups.h"
#include "choice/opening_book.h"
#include "choice/selection.h"
#include "game/game_driver.h"
#include "rules/move_generator.h"
#include "search/candidate_tree.h"
#include "support/analysis_lists.h"
#include "support/positions.h"

namespace {

// Builds positions from piece lists or played moves, runs the turn rules and the analysis on them,
// and compares follow-ups, feature slots, scores and the chosen move with fixed expectations.
// Moves are looked up by their text and become indices counted from 1 into rootMoves or a reply
// list, with 0 for a move that is not there. The results live in ctx.analysis, the tree holding
// candidates and replies and the choice holding scores and kept follow-ups. The rules must run
// before the analysis, and the analysis is released only after the turn's move has been played.
int32_t occurrences(std::string_view list, std::string_view move) {
  int32_t count = 0;
  for (int32_t k = 1; k <= moveCount(list); ++k) count += moveAt(list, k) == move ? 1 : 0;
  return count;
}

// Runs the rules and the analysis step on ctx's position, as a turn does.
GameContext analysed(GameContext ctx) {
  // The rules come first because the candidates that analyseTurn examines are the legal moves
  // listed here.
  computeTurnRules(ctx);
  analyseTurn(ctx);
  return ctx;
}

GameContext analysedBoard(const Board& board, Side sideToMove, CastlingFlags rights = {0, 0, 0, 0}) {
  return analysed(contextWith(board, sideToMove, rights));
}

// White to move with an open a-pawn; black's rook mates on b1 unless white's king has air.
Board backRankBoard() {
  return boardWith({{"g1", kWhiteKing},
                    {"f2", kWhitePawn},
                    {"g2", kWhitePawn},
                    {"h2", kWhitePawn},
                    {"a2", kWhitePawn},
                    {"g8", kBlackKing},
                    {"f7", kBlackPawn},
                    {"g7", kBlackPawn},
                    {"h7", kBlackPawn},
                    {"b8", kBlackRook}});
}

// An even number of moves leaves white to move and an odd number black, which is how the tests
// pick the mover.
GameContext analysedAfter(std::initializer_list<std::string_view> moves) { return analysed(contextAfter(moves)); }

TEST(FollowUps, EmptyWithoutRepliesAndBeyondEachCandidatesReplies) {
  // a1a8 mates: that candidate has no replies while the others have several.
  const GameContext ctx =
      analysedBoard(boardWith({{"h8", kBlackKing}, {"g6", kWhiteKing}, {"a1", kWhiteRook}}), kWhite);
  const CandidateTree& tree = ctx.analysis.tree;
  const MoveChoice& choice = ctx.analysis.choice;
  const int32_t mate = moveIndexOf(ctx.rootMoves, "a1a8");
  ASSERT_GT(mate, 0);
  ASSERT_EQ(replyCountOf(tree, mate), 0);
  ASSERT_GT(tree.maxReplies, 0);
  for (int32_t i = 1; i <= choice.candidateCount; ++i) {
    for (int32_t j = 1; j <= tree.maxReplies; ++j) {
      // Every reply here leaves the mover a move, so exactly the entries beyond the replies are empty.
      EXPECT_EQ(followUpMovesOf(ctx, i, j).empty(), j > replyCountOf(tree, i)) << i << "," << j;
    }
  }
}

// The choice keeps only what it reads of a follow-up list, one move of it or none: the first follow-up
// onto the target after the first reply onto it, else the first follow-up after a checking reply.
TEST(FollowUps, TheKeptListsAreTheListsOfTheirReplies) {
  // The computer plays both sides from the initial position, so the kept lists are compared on
  // positions that arise in play.
  GameContext ctx = newGameContext();
  int32_t kept = 0;
  for (int32_t ply = 0; ply < 120; ++ply) {
    beginTurn(ctx);
    // A finished game has no move to choose, so the loop leaves before the analysis.
    if (isGameOver(statusOf(ctx))) break;
    analyseTurn(ctx);
    const CandidateTree& tree = ctx.analysis.tree;
    for (int32_t i = 1; i <= tree.candidateCount; ++i) {
      const Square target = moveTo(moveAt(ctx.rootMoves, i));
      // Set once a reply has landed on the target, so that later replies onto the same square do
      // not count as the first.
      bool targetSeen = false;
      for (int32_t j = 1; j <= tree.maxReplies; ++j) {
        const std::span<const uint16_t> list = keptFollowUpsOf(ctx.analysis.choice, i, j);
        // The bound on j is tested first because j also runs past this candidate's own replies,
        // where there is no move text to read.
        const bool onTarget =
            j <= replyCountOf(tree, i) && !targetSeen && moveTo(moveAt(repliesOf(tree, i), j)) == target;
        targetSeen = targetSeen || onTarget;
        // Neither the first capture on the target nor a check: no feature needs this follow-up, so
        // nothing may be kept. Entries past the candidate's replies come through here too, since
        // onTarget is false for them.
        if (!onTarget && tree.replyGivesCheck[replyIndexOf(tree, i, j)] == 0) {
          ASSERT_TRUE(list.empty()) << i << "," << j;
          continue;
        }
        MoveList text;
        // Kept moves are packed into 16 bits each; they are turned back into text to be compared
        // with the list generated afresh.
        for (const uint16_t move : list) appendMove(text, bufferedFrom(move), bufferedTo(move));
        // The first follow-up onto the target after that reply; otherwise, after a checking reply, the
        // first follow-up at all.
        const MoveList whole = followUpMovesOf(ctx, i, j);
        // Stays empty when the first reply onto the target gives no check and nothing can take
        // back, which is how a piece left hanging shows in the kept list.
        MoveList expected;
        for (int32_t k = 1; onTarget && k <= moveCount(whole) && expected.empty(); ++k) {
          if (moveTo(moveAt(whole, k)) == target) expected = moveAt(whole, k);
        }
        // Also reached by a checking reply onto the target that cannot be answered there. After a
        // mating reply whole is empty, and its first four characters are then an empty text as
        // well.
        if (expected.empty() && tree.replyGivesCheck[replyIndexOf(tree, i, j)] == 1) {
          expected = whole.substr(0, kMoveTextLength);
        }
        ASSERT_EQ(text, expected) << ctx.moveHistory << " " << i << "," << j;
        // Counts every comparison, including those where both texts are empty, so the bound after
        // the loop proves that the game gave enough cases.
        kept += 1;
      }
    }
    ASSERT_TRUE(playTurnMove(ctx, ctx.chosenMove));
    // Empties the tree and the kept lists, so it has to follow the last use of tree in this turn.
    releaseTurnAnalysis(ctx);
  }
  EXPECT_GT(kept, 1000);
}

TEST(FollowUps, AMatingReplyLeavesAnEmptyListWithCheck) {
  const GameContext ctx = analysedBoard(backRankBoard(), kWhite);
  const CandidateTree& tree = ctx.analysis.tree;
  const int32_t i = moveIndexOf(ctx.rootMoves, "a2a3");
  const int32_t j = moveIndexOf(repliesOf(tree, i), "b8b1");
  ASSERT_GT(j, 0);
  EXPECT_EQ(tree.replyGivesCheck[replyIndexOf(tree, i, j)], 1);
  EXPECT_EQ(followUpMovesOf(ctx, i, j), "");
  const int32_t luft = moveIndexOf(ctx.rootMoves, "h2h3");
  const int32_t check = moveIndexOf(repliesOf(tree, luft), "b8b1");
  EXPECT_EQ(followUpMovesOf(ctx, luft, check), "g1h2");
}

// A reply that leaves the mover without a move but not in check is a stalemate, not a mate allowed.
TEST(FollowUps, AStalematingReplyLeavesAnEmptyListWithoutCheck) {
  const GameContext ctx = analysedBoard(boardWith({{"a1", kWhiteKing},
                                                   {"a2", kWhitePawn},
                                                   {"h3", kWhitePawn},
                                                   {"c2", kBlackKing},
                                                   {"a3", kBlackPawn},
                                                   {"h5", kBlackPawn}}),
                                        kWhite);
  ASSERT_EQ(ctx.rootMoves, "h3h4");
  const CandidateTree& tree = ctx.analysis.tree;
  const int32_t j = moveIndexOf(repliesOf(tree, 1), "c2c1");
  ASSERT_GT(j, 0);
  EXPECT_EQ(tree.replyGivesCheck[replyIndexOf(tree, 1, j)], 0);
  EXPECT_EQ(followUpMovesOf(ctx, 1, j), "");
  EXPECT_EQ(slotOf(computeFeatures(ctx, 1), kAllowsMateSlot), 0);
}

TEST(FollowUps, CastlingAfterAQuietCandidateAndReply) {
  const GameContext ctx =
      analysedBoard(boardWith({{"e1", kWhiteKing}, {"h1", kWhiteRook}, {"h2", kWhitePawn}, {"a8", kBlackKing}}), kWhite,
                    {0, 0, 0, 1});
  const int32_t i = moveIndexOf(ctx.rootMoves, "h2h3");
  const int32_t j = moveIndexOf(repliesOf(ctx.analysis.tree, i), "a8b8");
  ASSERT_GT(j, 0);
  EXPECT_TRUE(listContains(followUpMovesOf(ctx, i, j), "e1g1"));
}

TEST(FollowUps, TheGamesEnPassantContextStands) {
  // Black has just played d7d5 beside white's pawn on e5.
  GameContext ctx = contextWith(boardWith({{"a1", kWhiteKing},
                                           {"e5", kWhitePawn},
                                           {"h2", kWhitePawn},
                                           {"h8", kBlackKing},
                                           {"d5", kBlackPawn},
                                           {"f7", kBlackPawn},
                                           {"b5", kBlackKnight}}),
                                kWhite);
  ctx.lastMove = "d7d5";
  ctx.enPassantFile = 4;
  ctx = analysed(ctx);
  const CandidateTree& tree = ctx.analysis.tree;
  const int32_t i = moveIndexOf(ctx.rootMoves, "h2h3");
  ASSERT_GT(i, 0);
  // The en passant test never looks at the target: with a knight on d6, e5d6 is listed as a capture
  // and again as en passant.
  const int32_t knight = moveIndexOf(repliesOf(tree, i), "b5d6");
  ASSERT_GT(knight, 0);
  EXPECT_EQ(occurrences(followUpMovesOf(ctx, i, knight), "e5d6"), 2);
  // A reply's own double step opens nothing; the game's last move still does.
  const int32_t advance = moveIndexOf(repliesOf(tree, i), "f7f5");
  ASSERT_GT(advance, 0);
  EXPECT_FALSE(listContains(followUpMovesOf(ctx, i, advance), "e5f6"));
  EXPECT_EQ(occurrences(followUpMovesOf(ctx, i, advance), "e5d6"), 1);
}

// Each row holds its own analysed context, so several rows can name one position and others can
// build theirs inside the table.
struct FeatureCase {
  std::string name;
  GameContext ctx;  // analysed
  const char* move;
  // Slots count from 1, while the feature array starts at 0.
  int32_t slot;
  // Compared for exact equality. Whole numbers are exact in a float, and tenths are written as
  // float literals such as 0.3f to match.
  float value;
};

float slotAfter(const FeatureCase& c) {
  const int32_t i = moveIndexOf(c.ctx.rootMoves, c.move);
  // A mistyped or illegal move is reported under its row's name. The -1000 returned is expected by
  // no row, so the comparison fails as well instead of passing by chance.
  if (i == 0) {
    ADD_FAILURE() << c.name << ": " << c.move << " is not a candidate";
    return -1000;
  }
  return slotOf(computeFeatures(c.ctx, i), c.slot);
}

TEST(Features, EachSlotOnAPositionThatIsolatesIt) {
  const GameContext initial = analysed(newGameContext());
  const GameContext afterE4 = analysedAfter({"e2e4"});
  const GameContext open = analysedAfter({"e2e4", "e7e5"});
  const GameContext knights = analysedAfter({"g1f3", "a7a6"});
  const GameContext captures = analysedBoard(
      boardWith(
          {{"h1", kWhiteKing}, {"h8", kBlackKing}, {"e4", kWhiteKnight}, {"f6", kBlackRook}, {"c5", kBlackKnight}}),
      kWhite);
  const GameContext promotion = analysedBoard(
      boardWith({{"e1", kWhiteKing}, {"e8", kBlackKing}, {"b7", kWhitePawn}, {"a8", kBlackRook}, {"c8", kBlackQueen}}),
      kWhite);
  const GameContext mate =
      analysedBoard(boardWith({{"h8", kBlackKing}, {"g6", kWhiteKing}, {"a1", kWhiteRook}}), kWhite);
  const GameContext stalemate =
      analysedBoard(boardWith({{"h8", kBlackKing}, {"f7", kWhiteKing}, {"g5", kWhiteQueen}}), kWhite);
  const GameContext backRank = analysedBoard(backRankBoard(), kWhite);
  const Board forkBoard = boardWith(
      {{"h1", kWhiteKing}, {"h8", kBlackKing}, {"d4", kWhiteKnight}, {"d8", kBlackQueen}, {"a7", kBlackRook}});
  Board guardedFork = forkBoard;
  guardedFork[squareIndexOf("b7")] = kBlackPawn;
  // Knights three squares from f4 on f7 and c4; the one on a3 is three squares away only by index.
  const GameContext bishop = analysedBoard(boardWith({{"e1", kWhiteKing},
                                                      {"h8", kBlackKing},
                                                      {"c1", kWhiteBishop},
                                                      {"f7", kBlackKnight},
                                                      {"c4", kWhiteKnight},
                                                      {"a3", kBlackKnight}}),
                                           kWhite);
  const GameContext castling =
      analysedBoard(boardWith({{"e1", kWhiteKing}, {"a1", kWhiteRook}, {"h1", kWhiteRook}, {"e8", kBlackKing}}), kWhite,
                    {0, 0, 1, 1});
  const Board rookFile =
      boardWith({{"h1", kWhiteKing}, {"h8", kBlackKing}, {"c3", kWhiteKnight}, {"d8", kBlackRook}, {"d1", kWhiteRook}});
  Board noDefender = rookFile;
  noDefender[squareIndexOf("d1")] = kEmpty;
  const GameContext queenRaid = analysedAfter({"e2e4", "e7e5", "d1h5", "b8c6"});
  const GameContext pawnTakes = analysedBoard(
      boardWith({{"a1", kWhiteKing}, {"h8", kBlackKing}, {"e4", kWhitePawn}, {"d5", kBlackPawn}}), kWhite);
  GameContext passantSetup =
      contextWith(boardWith({{"e1", kWhiteKing}, {"e8", kBlackKing}, {"e5", kWhitePawn}, {"d5", kBlackPawn}}), kWhite);
  passantSetup.lastMove = "d7d5";
  passantSetup.enPassantFile = 4;
  const GameContext passant = analysed(passantSetup);
  const GameContext threat = analysedBoard(boardWith({{"a1", kWhiteKing},
                                                      {"h8", kBlackKing},
                                                      {"e3", kWhitePawn},
                                                      {"d5", kBlackPawn},
                                                      {"b3", kWhitePawn},
                                                      {"c5", kWhiteKnight}}),
                                           kWhite);
  const GameContext shelter = analysedBoard(
      boardWith({{"g1", kWhiteKing}, {"a8", kBlackKing}, {"e2", kWhitePawn}, {"f2", kWhitePawn}, {"g2", kWhitePawn}}),
      kWhite);
  const GameContext exposed = analysedBoard(
      boardWith({{"a1", kWhiteKing}, {"h8", kBlackKing}, {"c3", kWhiteKnight}, {"c6", kBlackPawn}, {"e6", kBlackPawn}}),
      kWhite);
  const GameContext formation = analysedBoard(boardWith({{"h1", kWhiteKing},
                                                         {"h8", kBlackKing},
                                                         {"e3", kWhitePawn},
                                                         {"d4", kWhitePawn},
                                                         {"f4", kWhitePawn},
                                                         {"a2", kWhitePawn},
                                                         {"b1", kWhiteKnight}}),
                                              kWhite);
  const GameContext roundTrip = analysedAfter({"g1f3", "g8f6"});
  const GameContext laterTrip = analysedAfter({"g1f3", "g8f6", "b1c3", "b8c6"});
  const GameContext firstReply = analysedAfter({"g1f3"});

  const std::vector<FeatureCase> cases = {
      {"knight takes a rook", captures, "e4f6", kCapturedKindSlot, 4},
      {"knight takes a rook: gain", captures, "e4f6", kTradeGainSlot, 10},
      {"knight takes a knight: even trade", captures, "e4c5", kTradeGainSlot, 1},
      {"quiet knight move: no gain", captures, "e4g5", kTradeGainSlot, 0},
      {"knight bias", captures, "e4g5", kPieceBiasSlot, 1},
      {"promotion takes a rook: compared with the queen", promotion, "b7a8", kTradeGainSlot, 0},
      {"promotion takes a queen", promotion, "b7c8", kTradeGainSlot, 1},
      {"promotion takes a rook: captured kind", promotion, "b7a8", kCapturedKindSlot, 4},
      {"promotion is a queen move: bias", promotion, "b7a8", kPieceBiasSlot, 0},
      {"promotion: no pawn centrality", promotion, "b7a8", kPawnCentralitySlot, 0},
      {"promotion: no pawn threat", promotion, "b7c8", kPawnThreatSlot, 0},
      {"mate gives check", mate, "a1a8", kGivesCheckSlot, 1},
      {"mate", mate, "a1a8", kMatesOpponentSlot, 99},
      {"mate: no replies, nothing exposed", mate, "a1a8", kExposureSlot, 0},
      {"mate: nothing allowed", mate, "a1a8", kAllowsMateSlot, 0},
      {"mate: not stalemate", mate, "a1a8", kStalematesOpponentSlot, 0},
      {"rook bias", mate, "a1a8", kPieceBiasSlot, -1},
      {"stalemate", stalemate, "g5g6", kStalematesOpponentSlot, 98},
      {"stalemate: no check", stalemate, "g5g6", kGivesCheckSlot, 0},
      {"queen bias", stalemate, "g5g6", kPieceBiasSlot, 0},
      {"back rank left open", backRank, "a2a3", kAllowsMateSlot, -99},
      {"back rank with luft", backRank, "h2h3", kAllowsMateSlot, 0},
      {"knight home to the rim", initial, "b1a3", kKnightDevelopmentSlot, -1},
      {"knight home to the middle", initial, "b1c3", kKnightDevelopmentSlot, 1},
      {"knight home to the h-file", initial, "g1h3", kKnightDevelopmentSlot, -1},
      {"knight from f3 to the middle", knights, "f3d4", kKnightDevelopmentSlot, 0},
      {"knight from f3 to the rim", knights, "f3h4", kKnightDevelopmentSlot, -1},
      {"knight forks queen and rook", analysedBoard(forkBoard, kWhite), "d4c6", kKnightForkSlot, 9},
      {"fork square attacked by a pawn", analysedBoard(guardedFork, kWhite), "d4c6", kKnightForkSlot, 0},
      {"bishop from home with two knights three squares off", bishop, "c1f4", kBishopDevelopmentSlot, 3},
      {"bishop bias", bishop, "c1f4", kPieceBiasSlot, 1},
      {"castles king side", castling, "e1g1", kCastlesSlot, 3},
      {"castles queen side", castling, "e1c1", kCastlesSlot, 3},
      {"castling king: bias", castling, "e1g1", kPieceBiasSlot, -1},
      {"king step: no castling", castling, "e1f1", kCastlesSlot, 0},
      {"knight to an attacked square with a recapture", analysedBoard(rookFile, kWhite), "c3d5", kHangingPenaltySlot,
       0},
      {"knight to an attacked undefended square", analysedBoard(noDefender, kWhite), "c3d5", kHangingPenaltySlot, -10},
      {"knight to a safe square", analysedBoard(noDefender, kWhite), "c3b5", kHangingPenaltySlot, 0},
      {"queen takes a defended pawn", queenRaid, "h5e5", kHangingPenaltySlot, -8},
      {"pawn left hanging", open, "b2b4", kHangingPenaltySlot, -10},
      {"pawn takes a pawn nobody can retake", pawnTakes, "e4d5", kSafePawnCaptureSlot, 10},
      {"pawn takes a pawn: even trade", pawnTakes, "e4d5", kTradeGainSlot, 1},
      {"en passant: safe diagonal pawn move", passant, "e5d6", kSafePawnCaptureSlot, 10},
      {"en passant: nothing on the target", passant, "e5d6", kCapturedKindSlot, 0},
      {"en passant: no gain", passant, "e5d6", kTradeGainSlot, 0},
      {"push next to a black pawn", threat, "e3e4", kPawnThreatSlot, 1},
      {"push next to the mover's own knight", threat, "b3b4", kPawnThreatSlot, 1},
      {"push with nothing ahead", initial, "e2e4", kPawnThreatSlot, 0},
      {"pawn between two pawns and beside the king", shelter, "f2f3", kPawnShelterSlot, 1},
      {"pawn double step beside the king", shelter, "f2f4", kPawnShelterSlot, -1},
      {"a-file pawn", initial, "a2a3", kPawnCentralitySlot, -2},
      {"b-file pawn", initial, "b2b3", kPawnCentralitySlot, -1},
      {"c-file pawn", initial, "c2c4", kPawnCentralitySlot, 0},
      {"d-file pawn", initial, "d2d4", kPawnCentralitySlot, 1},
      {"e-file pawn", initial, "e2e3", kPawnCentralitySlot, 1},
      {"h-file pawn", initial, "h2h4", kPawnCentralitySlot, -2},
      {"pawn bias", initial, "e2e4", kPieceBiasSlot, 0},
      {"white pawn to c3, control 3", initial, "c2c3", kPawnControlSlot, 0.3f},
      {"black pawn to c6, control -3", afterE4, "c7c6", kPawnControlSlot, 0.3f},
      {"black pawn to d5, control 1", afterE4, "d7d5", kPawnControlSlot, -0.1f},
      {"one bishop can take the pawn", open, "a2a3", kExposureSlot, -1},
      {"two pawns can take the knight", exposed, "c3d5", kExposureSlot, -4},
      {"knight straight back", roundTrip, "f3g1", kMoveReversalSlot, -1},
      {"knight back after another move", laterTrip, "f3g1", kMoveReversalSlot, 0},
      {"no own previous move yet", firstReply, "g8f6", kMoveReversalSlot, 0},
      {"pawn on e3 under d4 and f4", formation, "a2a3", kPawnFormationSlot, -1},
      {"a knight move reads no pawn formation", formation, "b1c3", kPawnFormationSlot, 0},
  };
  for (const FeatureCase& c : cases) EXPECT_EQ(slotAfter(c), c.value) << c.name;
}

TEST(Features, OnlyTheFirstReplyOntoTheTargetIsExamined) {
  // After e4f5, e6xf5 opens the e-file onto white's king, so the knight on h4 cannot take back; after
  // the later reply h6xf5 it can. Only e6xf5 counts: the pawn is left hanging.
  const GameContext ctx =
      analysedAfter({"b2b3", "e7e6", "b1a3", "f7f5", "a3b1", "g8h6", "c1a3", "d8e7", "a3d6", "e8d8", "b1c3",
                     "b7b5", "g1f3", "b8a6", "f3h4", "g7g5", "b3b4", "h6f7", "g2g3", "f7h6", "e2e4", "a6b8"});
  const int32_t i = moveIndexOf(ctx.rootMoves, "e4f5");
  ASSERT_GT(i, 0);
  const CandidateTree& tree = ctx.analysis.tree;
  // Both replies land on f5. The order is asserted below because the test means something only
  // while the capture that prevents the recapture is listed first.
  const int32_t first = moveIndexOf(repliesOf(tree, i), "e6f5"), later = moveIndexOf(repliesOf(tree, i), "h6f5");
  ASSERT_GT(first, 0);
  ASSERT_GT(later, first);
  // The later reply does allow the recapture, so an analysis that looked at it would not find the
  // pawn hanging; the -8 below can only come from the first reply.
  EXPECT_TRUE(listContains(followUpMovesOf(ctx, i, later), "h4f5"));
  EXPECT_EQ(slotOf(computeFeatures(ctx, i), kHangingPenaltySlot), -8);
}

TEST(Features, UnusedSlotsStayZero) {
  const GameContext ctx = analysedAfter({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4"});
  for (int32_t i = 1; i <= ctx.analysis.choice.candidateCount; ++i) {
    const CandidateFeatures features = computeFeatures(ctx, i);
    // No feature writes to these numbers, so a value here means that some slot was stored in the
    // wrong place.
    for (const int32_t slot : {8, 9, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}) {
      EXPECT_EQ(slotOf(features, slot), 0.0f) << moveAt(ctx.rootMoves, i) << " slot " << slot;
    }
  }
}

TEST(Score, FourGroupsEachRoundedHalfToEven) {
  struct Case {
    float first;     // slot 1, standing for slots 1 to 19
    float control;   // slot 20
    float reversal;  // slot 21
    int32_t expected;
  };
  // A half goes to the even neighbour: 2 + 0.5 becomes 2, 3 + 0.5 becomes 4, and -4 + 0.5 becomes
  // -4.
  const Case cases[] = {
      {2, 0.5f, 0, 2},
      {3, 0.5f, 0, 4},
      {3, -0.5f, 0, 2},
      {2, 0.6f, 0, 3},
      {2, 0.4f, 0, 2},
      {3, 0.5f, -1, 3},  // slot 21 comes after the rounding: 4 - 1, not round(2.5)
      {-3, 0.5f, 0, -2},
      {-4, 0.5f, 0, -4},
      {2, static_cast<float>(0.1 * 5), 0, 2},  // a control of 5 gives exactly one half
      {2, static_cast<float>(0.1 * -5), 0, 2},
      {0, 0.3f, 0, 0},
  };
  for (const Case& c : cases) {
    // All other slots start at zero, so the three set below are the whole score.
    CandidateFeatures features{};
    features[kCapturedKindSlot - 1] = c.first;
    features[kPawnControlSlot - 1] = c.control;
    features[kMoveReversalSlot - 1] = c.reversal;
    EXPECT_EQ(scoreOf(features), c.expected) << c.first << " + " << c.control << " + " << c.reversal;
  }
  // The group of slots 1 to 10 is rounded on its own: only slot 20's fraction ever reaches a half.
  CandidateFeatures split{};
  // The running total is 1 - 3 + 0.5 = -1.5, which rounds to the even -2. Rounding -3 + 0.5 apart
  // from the 1 would give -2 + 1 = -1.
  split[0] = 1;
  split[kExposureSlot - 1] = -3;
  split[kPawnControlSlot - 1] = 0.5f;
  EXPECT_EQ(scoreOf(split), -2);
}

TEST(Score, RoundHalfEven) {
  // Ties are tried on both sides of zero, since plain rounding away from zero would give 3 for 2.5
  // and -3 for -2.5.
  const double cases[][2] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {-0.5, 0}, {2.4, 2}, {-2.6, -3}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(roundHalfEven(value), expected) << value;
}

TEST(Selection, FirstOfTheBestSeededFromTheFirstCandidate) {
  struct Case {
    const char* name;
    std::vector<int32_t> scores;
    const char* chosen;
    const char* best;
  };
  // In the all-negative row the best starts at the first score, -7; -3 replaces it, -9 is passed
  // over, and the second -3 joins the list without changing the choice. Starting from 0 would
  // leave no move at all.
  const Case cases[] = {
      {"all equal", {5, 5, 5}, "a2a3", "a2a3b2b3c2c3"},
      {"single move", {-40}, "a2a3", "a2a3"},
      {"all negative", {-7, -3, -9, -3}, "b2b3", "b2b3d2d3"},
      {"best in the middle", {0, 4, 4, 1}, "b2b3", "b2b3c2c3"},
  };
  for (const Case& c : cases) {
    GameContext ctx = newGameContext();
    const char* moves[] = {"a2a3", "b2b3", "c2c3", "d2d3"};
    MoveChoice& choice = ctx.analysis.choice;
    choice.candidateCount = static_cast<int32_t>(c.scores.size());
    // Candidates count from 1, so the array has one entry more than there are scores and entry 0
    // is left alone.
    choice.candidateScore.assign(c.scores.size() + 1, 0);
    for (size_t k = 0; k < c.scores.size(); ++k) {
      ctx.rootMoves += moves[k];
      choice.candidateScore[k + 1] = c.scores[k];
    }
    // No analysis has run: the moves, their number and their scores are filled in by hand, so the
    // result depends on the selection alone.
    selectMove(ctx);
    EXPECT_EQ(ctx.chosenMove, c.chosen) << c.name;
    EXPECT_EQ(choice.bestMoves, c.best) << c.name;
  }
}

TEST(OpeningBook, Lines) {
  struct Case {
    const char* history;
    const char* chosen;  // "----" keeps the selection's move
  };
  const Case cases[] = {
      {"", "e2e4"},
      {"b1c3", "----"},
      {"c2c4", "c7c6"},
      {"d2d4", "g8f6"},
      {"e2e4", "e7e5"},
      {"g1f3", "g8f6"},
      {"e2e4e7e5", "g1f3"},
      {"e2e4c7c5", "g1f3"},
      {"e2e4d7d5", "e4d5"},
      {"e2e4e7e6", "d2d4"},
      {"e2e4c7c6", "d2d4"},
      {"e2e4g8f6", "e4e5"},
      {"e2e4e7e5g1f3", "b8c6"},
      {"e2e4e7e5d2d4", "----"},
      {"d2d4g8f6c1g5", "f6e4"},
      {"d2d4g8f6c2c4", "e7e6"},
      {"d2d4g8f6g1f3", "d7d5"},
      {"c2c4c7c6d2d4", "d7d5"},
      {"e2e4e7e5g1f3b8c6", "----"},  // from the fifth half-move on the book is closed
  };
  for (const Case& c : cases) {
    GameContext ctx = newGameContext();
    // The pieces stay on their initial squares. Only the history text and the ply count are set,
    // so the answer has to come from those.
    ctx.moveHistory = c.history;
    ctx.plyCount = moveCount(ctx.moveHistory);
    // A text that is no move, so a book that has no answer is seen to leave the earlier choice
    // untouched.
    ctx.chosenMove = "----";
    consultBook(ctx);
    EXPECT_EQ(ctx.chosenMove, c.chosen) << '"' << c.history << '"';
  }
}

TEST(OpeningBook, EveryLineIsPlayable) {
  for (const std::string_view line : kOpeningBook) {
    GameContext ctx = newGameContext();
    // Playing each line through the game driver shows that its moves are legal in order, not
    // merely well-formed. No analysis is needed because the moves come from the line.
    for (int32_t ply = 1; ply <= 4; ++ply) {
      beginTurn(ctx);
      EXPECT_TRUE(playTurnMove(ctx, moveAt(line, ply))) << line << " half-move " << ply;
    }
  }
}

TEST(AnalysisStep, ReadsTheGameStateAndLeavesItAsItWas) {
  GameContext ctx = contextAfter({"e2e4", "d7d5", "e4d5", "g8f6", "f1b5", "c7c6"});
  computeTurnRules(ctx);
  // Copied after the rules have run, so any difference found below was made by the analysis alone.
  const GameContext before = ctx;
  analyseTurn(ctx);
  EXPECT_EQ(ctx.board, before.board);
  EXPECT_EQ(ctx.castlingRights, before.castlingRights);
  EXPECT_EQ(ctx.legalMoves, before.legalMoves);
  EXPECT_EQ(ctx.inCheck, before.inCheck);
  EXPECT_EQ(ctx.castleOk, before.castleOk);
  EXPECT_EQ(ctx.squareControl, before.squareControl);
  EXPECT_EQ(ctx.moveHistory, before.moveHistory);
  EXPECT_EQ(ctx.lastMove, before.lastMove);
  EXPECT_EQ(ctx.enPassantFile, before.enPassantFile);
  // The candidates are the legal moves in the same order, which lets an index into one list serve
  // for the other.
  EXPECT_EQ(ctx.rootMoves, before.legalMoves);
  EXPECT_TRUE(listContains(ctx.rootMoves, ctx.chosenMove));
  EXPECT_EQ(ctx.analysis.choice.candidateCount, moveCount(ctx.rootMoves));

  // The move is played while the analysis is still held; only then are its arrays checked to be
  // emptied.
  ASSERT_TRUE(playTurnMove(ctx, ctx.chosenMove));
  releaseTurnAnalysis(ctx);
  EXPECT_TRUE(ctx.analysis.tree.candidateBoard.empty());
  EXPECT_TRUE(ctx.analysis.tree.replyMoves.empty());
  EXPECT_TRUE(ctx.analysis.choice.followUpSpan.empty());
  EXPECT_TRUE(ctx.analysis.choice.candidateScore.empty());
}

TEST(AnalysisStep, ANewGameReleasesTheAbandonedTurn) {
  GameContext ctx = contextAfter({"e2e4"});
  computeTurnRules(ctx);
  analyseTurn(ctx);
  // There must be something to release, or the checks after the new game would prove nothing.
  ASSERT_FALSE(ctx.analysis.tree.replyMoves.empty());
  // No move was played and releaseTurnAnalysis was not called, as when a new game interrupts a
  // turn, so startNewGame has to empty the analysis itself.
  startNewGame(ctx);
  EXPECT_EQ(ctx.analysis.tree.candidateCount, 0);
  EXPECT_TRUE(ctx.analysis.tree.replyMoves.empty());
  EXPECT_TRUE(ctx.analysis.choice.followUpMoves.empty());
}

TEST(AnalysisStep, BookAndSelection) {
  // The book opens with e2e4 whatever the scores say, and answers from its lines.
  GameContext first = analysed(newGameContext());
  EXPECT_EQ(first.chosenMove, "e2e4");
  // The selection prefers another move here, so e2e4 can only have come from the book, which
  // therefore has to be consulted after the selection.
  EXPECT_NE(moveAt(first.analysis.choice.bestMoves, 1), "e2e4");
  EXPECT_EQ(analysedAfter({"e2e4", "e7e5"}).chosenMove, "g1f3");
  // Off the book the first of the best is played.
  const GameContext off = analysedAfter({"b1c3"});
  // b1c3 begins no book line, so the selection's first best move stands.
  EXPECT_EQ(off.chosenMove, moveAt(off.analysis.choice.bestMoves, 1));
}

}  // namespace
