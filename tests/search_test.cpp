// The candidate tree: its shapes, the look-ahead's own move application, the candidates' threat scan,
// the replies and the reply positions, and the whole tree against the literal rules on game positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/splitmix64.h"
#include "game/game_driver.h"
#include "rules/legality.h"
#include "rules/move_generator.h"
#include "search/candidate_tree.h"
#include "support/analysis_lists.h"
#include "support/positions.h"
#include "support/reference_rules.h"

namespace {

// A tree over the legal moves of a position, as the analysis step builds it.
struct Built {
  // The legal moves as one text of four characters a move. A move's 1-based place in it, as
  // moveIndexOf gives it, is also its candidate index in the tree.
  MoveList legal;
  // Built from exactly the list above, so the two must be replaced together; an index taken from
  // one list means nothing in another list's tree.
  CandidateTree tree;
};

void build(const Board& board, Side sideToMove, CastlingFlags rights, Built& out) {
  TurnRules rules;
  runTurnPipeline(board, sideToMove, rights, 0, "", rules);
  out.legal = rules.legalMoves;
  buildCandidateTree(board, rights, sideToMove, out.legal, out.tree);
}

Built built(const Board& board, Side sideToMove, CastlingFlags rights = {0, 0, 0, 0}) {
  Built out;
  build(board, sideToMove, rights, out);
  return out;
}

PieceCode at(const Board& board, std::string_view square) { return board[squareIndexOf(square)]; }

// Finds the reply by its text in candidate i's own list and hands the index to the overload that
// takes one. The reply has to be in that list, since the lookup's result is passed on unchecked.
Board replyBoardOf(const CandidateTree& tree, int32_t i, std::string_view reply) {
  return replyBoardOf(tree, i, moveIndexOf(repliesOf(tree, i), reply));
}

// Reply rows are all as wide as the longest one, so a candidate with fewer replies has unused
// slots at its end. With 3 replies and maxReplies 5, slots 4 and 5 are checked: each must give an
// empty board and no check.
void expectRowsBeyondRepliesZero(const CandidateTree& tree) {
  for (int32_t i = 1; i <= tree.candidateCount; ++i) {
    for (int32_t j = replyCountOf(tree, i) + 1; j <= tree.maxReplies; ++j) {
      EXPECT_EQ(replyBoardOf(tree, i, j), Board{}) << "candidate " << i << " reply " << j;
      EXPECT_EQ(tree.replyGivesCheck[replyIndexOf(tree, i, j)], 0) << "candidate " << i << " reply " << j;
    }
  }
}

TEST(CandidateTreeShape, SingleLegalMove) {
  // White's king on a1 is checked along the first rank and b-file covered: a1a2 is all it has.
  const Built b =
      built(boardWith({{"a1", kWhiteKing}, {"h1", kBlackRook}, {"b8", kBlackRook}, {"h8", kBlackKing}}), kWhite);
  ASSERT_EQ(b.legal, "a1a2");
  EXPECT_EQ(b.tree.candidateCount, 1);
  EXPECT_EQ(b.tree.candidateBoard.size(), 2u);
  EXPECT_EQ(b.tree.maxReplies, moveCount(repliesOf(b.tree, 1)));
  EXPECT_EQ(b.tree.replyGivesCheck.size(), static_cast<size_t>(b.tree.maxReplies));
}

TEST(CandidateTreeShape, NoReplyAtAllLeavesTheReplyLevelEmpty) {
  struct Case {
    const char* name;
    Board board;
    const char* move;
    int32_t givesCheck;
  };
  const Case cases[] = {
      {"rook mates on the back rank", boardWith({{"h8", kBlackKing}, {"g6", kWhiteKing}, {"a1", kWhiteRook}}), "a1a8",
       1},
      {"queen stalemates", boardWith({{"h8", kBlackKing}, {"f7", kWhiteKing}, {"g5", kWhiteQueen}}), "g5g6", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CandidateTree tree;
    buildCandidateTree(c.board, {0, 0, 0, 0}, kWhite, c.move, tree);
    EXPECT_EQ(tree.candidateCount, 1);
    EXPECT_EQ(tree.candidateGivesCheck[1], c.givesCheck);
    EXPECT_EQ(repliesOf(tree, 1), "");
    EXPECT_EQ(tree.maxReplies, 0);
    EXPECT_TRUE(tree.replyMoves.empty());
    EXPECT_TRUE(tree.replyGivesCheck.empty());
  }
}

TEST(CandidateTreeShape, ShortReplyRowsStayZeroAlsoWhenTheStorageIsReused) {
  Built b;
  // A large tree first, so that the smaller one below reuses storage that held real positions.
  build(kInitialBoard, kWhite, {1, 1, 1, 1}, b);
  releaseCandidateTree(b.tree);
  GameContext ctx = contextAfter({"e2e4", "d7d5", "e4d5", "d8d5", "b1c3"});
  build(ctx.board, ctx.sideToMove, ctx.castlingRights, b);
  int32_t longest = 0, shortest = 1 << 30;
  for (int32_t i = 1; i <= b.tree.candidateCount; ++i) {
    longest = std::max(longest, replyCountOf(b.tree, i));
    shortest = std::min(shortest, replyCountOf(b.tree, i));
  }
  EXPECT_EQ(b.tree.maxReplies, longest);
  ASSERT_LT(shortest, longest);
  EXPECT_EQ(b.tree.replyGivesCheck.size(), static_cast<size_t>(b.tree.candidateCount) * static_cast<size_t>(longest));
  expectRowsBeyondRepliesZero(b.tree);
  EXPECT_EQ(b.tree.candidateBoard[0], Board{});
}

TEST(CandidateTreeShape, ReleaseEmptiesEverything) {
  Built b = built(kInitialBoard, kWhite, {1, 1, 1, 1});
  releaseCandidateTree(b.tree);
  EXPECT_EQ(b.tree.candidateCount, 0);
  EXPECT_EQ(b.tree.maxReplies, 0);
  EXPECT_TRUE(b.tree.candidateBoard.empty());
  EXPECT_TRUE(b.tree.candidateMasks.empty());
  EXPECT_TRUE(b.tree.replyMoves.empty());
  EXPECT_TRUE(b.tree.replyStart.empty());
  EXPECT_TRUE(b.tree.replyGivesCheck.empty());
}

TEST(CandidateApplication, EnPassantCastlingAndPromotion) {
  // En passant empties the passed pawn's square; a plain diagonal capture leaves the square behind alone.
  GameContext ep = contextAfter({"e2e4", "a7a6", "e4e5", "d7d5"});
  {
    TurnRules rules;
    runTurnPipeline(ep.board, ep.sideToMove, ep.castlingRights, ep.enPassantFile, ep.lastMove, rules);
    CandidateTree tree;
    buildCandidateTree(ep.board, ep.castlingRights, ep.sideToMove, rules.legalMoves, tree);
    const Board& after = tree.candidateBoard[moveIndexOf(rules.legalMoves, "e5d6")];
    EXPECT_EQ(at(after, "d6"), kWhitePawn);
    EXPECT_EQ(at(after, "d5"), kEmpty);
    EXPECT_EQ(at(after, "e5"), kEmpty);
  }
  const Built plain = built(
      boardWith({{"e1", kWhiteKing}, {"e8", kBlackKing}, {"e4", kWhitePawn}, {"d5", kBlackPawn}, {"d4", kWhiteKnight}}),
      kWhite);
  const Board& captured = plain.tree.candidateBoard[moveIndexOf(plain.legal, "e4d5")];
  EXPECT_EQ(at(captured, "d5"), kWhitePawn);
  EXPECT_EQ(at(captured, "d4"), kWhiteKnight);

  // Castling moves the rook, placed by the king's target; the king's rights go.
  const Built white = built(boardWith({{"e1", kWhiteKing}, {"a1", kWhiteRook}, {"h1", kWhiteRook}, {"e8", kBlackKing}}),
                            kWhite, {1, 1, 1, 1});
  const int32_t kingSide = moveIndexOf(white.legal, "e1g1"), queenSide = moveIndexOf(white.legal, "e1c1");
  ASSERT_GT(kingSide, 0);
  ASSERT_GT(queenSide, 0);
  EXPECT_EQ(at(white.tree.candidateBoard[kingSide], "g1"), kWhiteKing);
  EXPECT_EQ(at(white.tree.candidateBoard[kingSide], "f1"), kWhiteRook);
  EXPECT_EQ(at(white.tree.candidateBoard[kingSide], "h1"), kEmpty);
  EXPECT_EQ(at(white.tree.candidateBoard[queenSide], "c1"), kWhiteKing);
  EXPECT_EQ(at(white.tree.candidateBoard[queenSide], "d1"), kWhiteRook);
  EXPECT_EQ(at(white.tree.candidateBoard[queenSide], "a1"), kEmpty);
  EXPECT_EQ(white.tree.candidateCastlingRights[kingSide], (CastlingFlags{1, 1, 0, 0}));
  const Built black = built(boardWith({{"e8", kBlackKing}, {"a8", kBlackRook}, {"h8", kBlackRook}, {"e1", kWhiteKing}}),
                            kBlack, {1, 1, 1, 1});
  const Board& longCastle = black.tree.candidateBoard[moveIndexOf(black.legal, "e8c8")];
  EXPECT_EQ(at(longCastle, "d8"), kBlackRook);
  EXPECT_EQ(at(longCastle, "a8"), kEmpty);
  EXPECT_EQ(black.tree.candidateCastlingRights[moveIndexOf(black.legal, "e8c8")], (CastlingFlags{0, 0, 1, 1}));

  // Promotion is to a queen of the mover's colour, with or without a capture.
  const Built promote = built(
      boardWith({{"e1", kWhiteKing}, {"h8", kBlackKing}, {"b7", kWhitePawn}, {"a8", kBlackRook}, {"g2", kBlackPawn}}),
      kWhite);
  EXPECT_EQ(at(promote.tree.candidateBoard[moveIndexOf(promote.legal, "b7a8")], "a8"), kWhiteQueen);
  EXPECT_EQ(at(promote.tree.candidateBoard[moveIndexOf(promote.legal, "b7b8")], "b8"), kWhiteQueen);
  EXPECT_EQ(at(promote.tree.candidateBoard[moveIndexOf(promote.legal, "b7b8")], "b7"), kEmpty);
  const Built blackPromote = built(boardWith({{"e1", kWhiteKing}, {"h8", kBlackKing}, {"g2", kBlackPawn}}), kBlack);
  EXPECT_EQ(at(blackPromote.tree.candidateBoard[moveIndexOf(blackPromote.legal, "g2g1")], "g1"), kBlackQueen);
}

TEST(CandidateApplication, CastlingRightsFallOnlyWhenKingOrRookLeaves) {
  const Board board = boardWith({{"e1", kWhiteKing},
                                 {"a1", kWhiteRook},
                                 {"h1", kWhiteRook},
                                 {"e8", kBlackKing},
                                 {"h8", kBlackRook},
                                 {"a8", kBlackRook}});
  const Built b = built(board, kWhite, {1, 1, 1, 1});
  struct Case {
    const char* move;
    CastlingFlags rights;
  };
  const Case cases[] = {
      {"h1h5", {1, 1, 1, 0}},
      {"a1a5", {1, 1, 0, 1}},
      {"e1f1", {1, 1, 0, 0}},
      // Taking the rook on its corner leaves that corner's right: the rook is gone, so no castling follows.
      {"h1h8", {1, 1, 1, 0}},
      {"a1a8", {1, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    const int32_t i = moveIndexOf(b.legal, c.move);
    ASSERT_GT(i, 0) << c.move;
    EXPECT_EQ(b.tree.candidateCastlingRights[i], c.rights) << c.move;
  }
  // A white rook leaving a8, where it took black's rook earlier, clears black's queen-side right.
  const Built corner =
      built(boardWith({{"e1", kWhiteKing}, {"a8", kWhiteRook}, {"e8", kBlackKing}}), kWhite, {1, 1, 0, 0});
  EXPECT_EQ(corner.tree.candidateCastlingRights[moveIndexOf(corner.legal, "a8a7")], (CastlingFlags{0, 1, 0, 0}));
}

TEST(CandidateThreatScan, CheckAndTheOpponentsCastlingZones) {
  const Board home = boardWith({{"e8", kBlackKing}, {"a8", kBlackRook}, {"h8", kBlackRook}, {"c1", kWhiteKing}});
  struct Case {
    const char* name;
    Board board;
    const char* move;
    int32_t givesCheck;
    CastlingFlags castleOk;
  };
  Board rook = home;
  rook[squareIndexOf("b2")] = kWhiteRook;
  rook[squareIndexOf("b7")] = kBlackPawn;  // keeps b8 out of the rook's reach
  Board king = home;
  king[squareIndexOf("c1")] = kEmpty;
  king[squareIndexOf("c6")] = kWhiteKing;
  king[squareIndexOf("h2")] = kWhitePawn;
  Board push = home;
  push[squareIndexOf("c6")] = kWhitePawn;
  Board guard = home;
  guard[squareIndexOf("e6")] = kWhitePawn;
  const Case cases[] = {
      {"rook checks on the e-file", rook, "b2e2", 1, {0, 0, 1, 1}},
      {"rook reaches f8", rook, "b2f2", 0, {1, 0, 1, 1}},
      {"rook stays away", rook, "b2b3", 0, {1, 1, 1, 1}},
      {"the mover's king next to the zone counts for nothing", king, "c6c7", 0, {1, 1, 1, 1}},
      {"a pawn push onto c8 bars the queen side", push, "c6c7", 0, {0, 1, 1, 1}},
      // As in the game's own threat scan, a pawn's diagonals bar castling even over empty squares.
      {"a pawn on e7 guards d8 and f8", guard, "e6e7", 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const Built b = built(c.board, kWhite);
    const int32_t i = moveIndexOf(b.legal, c.move);
    ASSERT_GT(i, 0) << c.name;
    EXPECT_EQ(b.tree.candidateGivesCheck[i], c.givesCheck) << c.name;
    EXPECT_EQ(b.tree.candidateOpponentCastleOk[i], c.castleOk) << c.name;
  }
}

TEST(Replies, NoEnPassantAndCastlingOnlyWhereTheCandidateAllowsIt) {
  // A double step beside black's pawn: the game would offer e4d3 next turn, the tree does not.
  const Board board = boardWith({{"e1", kWhiteKing}, {"d2", kWhitePawn}, {"e4", kBlackPawn}, {"a8", kBlackKing}});
  const Built b = built(board, kWhite);
  const int32_t i = moveIndexOf(b.legal, "d2d4");
  ASSERT_GT(i, 0);
  EXPECT_FALSE(listContains(repliesOf(b.tree, i), "e4d3"));
  EXPECT_TRUE(listContains(repliesOf(b.tree, i), "e4e3"));

  const Board castling = boardWith({{"e8", kBlackKing}, {"h8", kBlackRook}, {"a1", kWhiteKing}, {"b2", kWhiteRook}});
  const Built c = built(castling, kWhite, {0, 1, 0, 0});
  const int32_t quiet = moveIndexOf(c.legal, "b2b3"), barring = moveIndexOf(c.legal, "b2f2");
  EXPECT_TRUE(listContains(repliesOf(c.tree, quiet), "e8g8"));
  EXPECT_FALSE(listContains(repliesOf(c.tree, barring), "e8g8"));
  EXPECT_FALSE(listContains(repliesOf(c.tree, moveIndexOf(c.legal, "b2e2")), "e8g8"));
  // The castling reply moves the rook too.
  const Board& afterCastle = replyBoardOf(c.tree, quiet, "e8g8");
  EXPECT_EQ(at(afterCastle, "g8"), kBlackKing);
  EXPECT_EQ(at(afterCastle, "f8"), kBlackRook);
  EXPECT_EQ(at(afterCastle, "h8"), kEmpty);
  // Castling replies come from the game's rights.
  const Built noRight = built(castling, kWhite, {0, 0, 0, 0});
  EXPECT_FALSE(listContains(repliesOf(noRight.tree, moveIndexOf(noRight.legal, "b2b3")), "e8g8"));
}

TEST(Replies, PinnedPiecesAndCoveredSquaresAreDropped) {
  const Board board =
      boardWith({{"e8", kBlackKing}, {"e7", kBlackKnight}, {"a1", kWhiteKing}, {"e2", kWhiteRook}, {"d1", kWhiteRook}});
  const Built b = built(board, kWhite);
  const int32_t i = moveIndexOf(b.legal, "a1b1");
  ASSERT_GT(i, 0);
  const MoveList replies = repliesOf(b.tree, i);
  for (int32_t k = 1; k <= moveCount(replies); ++k) {
    EXPECT_NE(moveAt(replies, k).substr(0, 2), "e7") << "the knight is pinned";
    EXPECT_NE(moveAt(replies, k).substr(2, 2), "d8") << "d8 is covered";
    EXPECT_NE(moveAt(replies, k).substr(2, 2), "d7") << "d7 is covered";
  }
  EXPECT_EQ(replies, "e8f8e8f7");
}

TEST(ReplyPositions, PromotionAndTheReplyCheck) {
  // Black's replies: a promotion, a knight that uncovers the rook's file, a pawn that checks diagonally,
  // a pawn that stops in front of the king.
  const Board board = boardWith({{"e1", kWhiteKing},
                                 {"a4", kWhitePawn},
                                 {"e8", kBlackRook},
                                 {"e5", kBlackKnight},
                                 {"h8", kBlackKing},
                                 {"b2", kBlackPawn},
                                 {"d3", kBlackPawn},
                                 {"f3", kBlackPawn}});
  const Built b = built(board, kWhite);
  const int32_t i = moveIndexOf(b.legal, "a4a5");
  ASSERT_GT(i, 0);
  const CandidateTree& tree = b.tree;
  const auto check = [&](std::string_view reply) {
    const int32_t j = moveIndexOf(repliesOf(tree, i), reply);
    EXPECT_GT(j, 0) << reply;
    return j > 0 ? tree.replyGivesCheck[replyIndexOf(tree, i, j)] : -1;
  };
  EXPECT_EQ(at(replyBoardOf(tree, i, "b2b1"), "b1"), kBlackQueen);
  EXPECT_EQ(at(replyBoardOf(tree, i, "b2b1"), "b2"), kEmpty);
  EXPECT_EQ(check("b2b1"), 1);  // the new queen reaches e1 along the first rank
  EXPECT_EQ(check("e5c6"), 1);  // discovered along the e-file
  EXPECT_EQ(check("d3d2"), 1);  // d2's diagonal forward is e1
  EXPECT_EQ(check("f3f2"), 1);
  EXPECT_EQ(check("h8g8"), 0);
}

// A reply's pawn that promotes is a queen on its target, and its own square is empty behind it: the
// queen's line to the king may run through that square, straight back along the file or back along
// the diagonal of a capture.
TEST(ReplyPositions, PromotedQueenChecksThroughThePawnsOwnSquare) {
  struct Case {
    const char* what;
    std::string_view whiteKing;
    std::vector<std::pair<std::string_view, PieceCode>> others;
    std::string_view reply;
    int32_t givesCheck;
  };
  const Case cases[] = {
      {"back along the file", "b4", {}, "b2b1", 1},
      {"back along the file, blocked", "b4", {{"b3", kWhiteKnight}}, "b2b1", 0},
      {"back along a capture's diagonal", "d4", {{"a1", kWhiteKnight}}, "b2a1", 1},
      {"back along a capture's diagonal, next to the pawn", "c3", {{"a1", kWhiteKnight}}, "b2a1", 1},
      {"a capture's diagonal, blocked", "d4", {{"a1", kWhiteKnight}, {"c3", kWhiteKnight}}, "b2a1", 0},
      {"along the first rank", "e1", {}, "b2b1", 1},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string_view, PieceCode>> pieces = {
        {c.whiteKing, kWhiteKing}, {"h2", kWhitePawn}, {"h8", kBlackKing}, {"b2", kBlackPawn}};
    pieces.insert(pieces.end(), c.others.begin(), c.others.end());
    Board board{};
    for (const auto& [square, piece] : pieces) board[squareIndexOf(square)] = piece;
    const Built b = built(board, kWhite);
    const int32_t i = moveIndexOf(b.legal, "h2h3");
    ASSERT_GT(i, 0) << c.what;
    const int32_t j = moveIndexOf(repliesOf(b.tree, i), c.reply);
    ASSERT_GT(j, 0) << c.what;
    EXPECT_EQ(b.tree.replyGivesCheck[replyIndexOf(b.tree, i, j)], c.givesCheck) << c.what;
  }
}

TEST(ReplyPositions, PawnInFrontOfTheKingGivesNoCheck) {
  const Board board = boardWith({{"e1", kWhiteKing}, {"a4", kWhitePawn}, {"h8", kBlackKing}, {"e3", kBlackPawn}});
  const Built b = built(board, kWhite);
  const int32_t i = moveIndexOf(b.legal, "a4a5");
  const int32_t j = moveIndexOf(repliesOf(b.tree, i), "e3e2");
  ASSERT_GT(j, 0);
  EXPECT_EQ(b.tree.replyGivesCheck[replyIndexOf(b.tree, i, j)], 0);
}

// The whole tree against the literal rules: the threat scan of each candidate position, the replies
// generated and filtered through the text forms, and the reply check by the king-including scan.
void expectTreeAsTheLiteralRules(const Board& board, Side sideToMove, const CastlingFlags& rights,
                                 const MoveList& legal) {
  CandidateTree tree;
  buildCandidateTree(board, rights, sideToMove, legal, tree);
  const Side mover = sideToMove, opponent = otherSide(mover);
  ASSERT_EQ(tree.candidateCount, moveCount(legal));
  int32_t longest = 0;
  for (int32_t i = 1; i <= tree.candidateCount; ++i) {
    const Board& after = tree.candidateBoard[i];
    ASSERT_EQ(tree.candidateMasks[i].byCode, piecesOf(after).byCode);
    ASSERT_EQ(tree.candidateMasks[i].bySide, piecesOf(after).bySide);
    ASSERT_EQ(tree.candidateMasks[i].occupied, piecesOf(after).occupied);
    const ThreatScanResult threats = reference::threatScan(after, otherSide(sideToMove));
    ASSERT_EQ(tree.candidateGivesCheck[i], threats.inCheck);
    ASSERT_EQ(tree.candidateOpponentCastleOk[i], threats.castleOk);
    const SpecialMoveContext context{"", 0, rights, threats.castleOk};
    const MoveList pseudo = reference::generateMoves(after, opponent, {true, true, false}, context);
    ASSERT_EQ(repliesOf(tree, i), reference::legalityFilter(after, otherSide(sideToMove), pseudo)) << moveAt(legal, i);
    longest = std::max(longest, replyCountOf(tree, i));
    for (int32_t j = 1; j <= replyCountOf(tree, i); ++j) {
      const Board replied = replyBoardOf(tree, i, j);
      Board board;
      PieceMasks masks;
      replyPositionOf(tree, i, j, board, masks);
      ASSERT_EQ(board, replied);
      const PieceMasks rebuilt = piecesOf(replied);
      ASSERT_EQ(masks.byCode, rebuilt.byCode);
      ASSERT_EQ(masks.bySide, rebuilt.bySide);
      ASSERT_EQ(masks.occupied, rebuilt.occupied);
      const MoveList checks = reference::generateMoves(replied, opponent, {true, false, false}, {});
      int32_t givesCheck = 0;
      for (int32_t k = 1; k <= moveCount(checks); ++k) {
        if (replied[moveTo(moveAt(checks, k))] == pieceCodeOf(mover, kKing)) givesCheck = 1;
      }
      ASSERT_EQ(tree.replyGivesCheck[replyIndexOf(tree, i, j)], givesCheck);
    }
  }
  ASSERT_EQ(tree.maxReplies, longest);
}

TEST(CandidateTreeAgainstLiteralRules, PositionsFromRandomGames) {
  // A fixed seed makes the random games repeat, so a failure at a given game and ply can be
  // reproduced.
  SplitMix64 random{20261222};
  int32_t positions = 0;
  for (int32_t game = 0; game < 3; ++game) {
    GameContext ctx = newGameContext();
    for (int32_t ply = 0; ply < 60; ++ply) {
      // Has to come first in each ply: the status, the legal moves and the move played below all
      // rely on the turn having begun.
      beginTurn(ctx);
      if (isGameOver(statusOf(ctx))) break;
      SCOPED_TRACE("game " + std::to_string(game) + " ply " + std::to_string(ply));
      expectTreeAsTheLiteralRules(ctx.board, ctx.sideToMove, ctx.castlingRights, ctx.legalMoves);
      // A failed ASSERT in the helper leaves only the helper, so the test has to stop itself here.
      if (HasFatalFailure()) return;
      ++positions;
      // Moves count from 1, hence the added 1. The list cannot be empty for lack of moves here,
      // because a finished game has already left the loop.
      playTurnMove(ctx, moveAt(ctx.legalMoves, 1 + randomBelow(random, moveCount(ctx.legalMoves))));
    }
  }
  // Three games of 60 plies give at most 180 positions; the bound keeps games that end early from
  // quietly shrinking the test.
  EXPECT_GT(positions, 150);
}

}  // namespace
