// Applying a move to the game state: pawn steps, en passant, promotion, castling and the rights it clears.
#include "rules/move_apply.h"

#include <gtest/gtest.h>

#include "chess/game_context.h"
#include "support/positions.h"

namespace {

// Plays one move on a prepared game state the way the turn loop does.
void applyOn(GameContext& ctx, std::string_view move) {
  // applyMove is given only the context, so the move must already be in ctx.lastMove when it is
  // called.
  ctx.lastMove.assign(move);
  applyMove(ctx);
}

TEST(ApplyMove, FirstMoveDoublePawnStep) {
  GameContext ctx = newGameContext();
  applyOn(ctx, "e2e4");
  EXPECT_EQ(ctx.board[squareIndexOf("e2")], kEmpty);
  EXPECT_EQ(ctx.board[squareIndexOf("e4")], kWhitePawn);
  EXPECT_EQ(ctx.enPassantFile, 5);
  EXPECT_EQ(ctx.lastMoveEffects.capturedCode, 0);
  EXPECT_EQ(ctx.plyCount, 1);
  EXPECT_EQ(ctx.sideToMove, kBlack);
  EXPECT_EQ(ctx.moveHistory, "e2e4");
  applyOn(ctx, "g8f6");
  EXPECT_EQ(ctx.enPassantFile, 0) << "a knight move after a double step clears the file";
}

TEST(ApplyMove, EnPassantCapture) {
  // a7a6 is only a waiting move while white reaches e5. d7d5 must come last, because an en passant
  // capture is open only on the very next move.
  GameContext ctx = contextAfter({"e2e4", "a7a6", "e4e5", "d7d5"});
  applyOn(ctx, "e5d6");
  EXPECT_EQ(ctx.board[squareIndexOf("d5")], kEmpty);
  EXPECT_EQ(ctx.board[squareIndexOf("d6")], kWhitePawn);
  // 27 is d5, where the captured pawn stood, not the arrival square d6: with a8 as 0, three full
  // ranks give 24 and the d-file adds 3.
  EXPECT_EQ(ctx.lastMoveEffects.enPassantVictim, 27);
  EXPECT_EQ(ctx.lastMoveEffects.capturedCode, kBlackPawn);
  EXPECT_EQ(ctx.lastMoveEffects.enPassant, 1);
}

TEST(ApplyMove, PromotionToQueenOfEachColour) {
  GameContext white =
      contextWith(boardWith({{"b7", kWhitePawn}, {"a8", kBlackRook}, {"e1", kWhiteKing}, {"e8", kBlackKing}}), kWhite);
  applyOn(white, "b7a8");
  EXPECT_EQ(white.board[squareIndexOf("a8")], kWhiteQueen);
  EXPECT_EQ(white.lastMoveEffects.capturedCode, kBlackRook);

  GameContext black = contextWith(boardWith({{"c2", kBlackPawn}, {"e1", kWhiteKing}, {"e8", kBlackKing}}), kBlack);
  applyOn(black, "c2c1");
  EXPECT_EQ(black.board[squareIndexOf("c1")], kBlackQueen);
  EXPECT_EQ(black.lastMoveEffects.capturedCode, 0);
}

struct CastlingCase {
  const char* move;
  const char* rookFrom;
  const char* rookTo;
  PieceCode rook;
  // The flags run black queen side, black king side, white queen side, white king side; 1 means
  // the right is still held.
  CastlingFlags rightsAfter;
};

TEST(ApplyMove, CastlingMovesTheRookAndClearsBothRights) {
  const CastlingCase cases[] = {
      {"e1g1", "h1", "f1", kWhiteRook, {1, 1, 0, 0}},
      {"e1c1", "a1", "d1", kWhiteRook, {1, 1, 0, 0}},
      {"e8g8", "h8", "f8", kBlackRook, {0, 0, 1, 1}},
      {"e8c8", "a8", "d8", kBlackRook, {0, 0, 1, 1}},
  };
  const Board board = boardWith({{"e1", kWhiteKing},
                                 {"a1", kWhiteRook},
                                 {"h1", kWhiteRook},
                                 {"e8", kBlackKing},
                                 {"a8", kBlackRook},
                                 {"h8", kBlackRook}});
  for (const CastlingCase& c : cases) {
    GameContext ctx = contextWith(board, c.move[1] == '1' ? kWhite : kBlack, {1, 1, 1, 1});
    applyOn(ctx, c.move);
    EXPECT_EQ(ctx.board[squareIndexOf(c.rookFrom)], kEmpty) << c.move;
    EXPECT_EQ(ctx.board[squareIndexOf(c.rookTo)], c.rook) << c.move;
    EXPECT_EQ(ctx.lastMoveEffects.rookFrom, squareIndexOf(c.rookFrom)) << c.move;
    EXPECT_EQ(ctx.lastMoveEffects.rookTo, squareIndexOf(c.rookTo)) << c.move;
    EXPECT_EQ(ctx.lastMoveEffects.castled, 1) << c.move;
    EXPECT_EQ(ctx.castlingRights, c.rightsAfter) << c.move;
  }
  GameContext step = contextWith(board, kWhite, {1, 1, 1, 1});
  applyOn(step, "e1f1");
  EXPECT_EQ(step.lastMoveEffects.castled, 0);
  EXPECT_EQ(step.board[squareIndexOf("h1")], kWhiteRook);
  EXPECT_EQ(step.castlingRights, (CastlingFlags{1, 1, 0, 0}));
}

TEST(ApplyMove, RookMovesAndCapturesOnCornersClearOnlyThatRight) {
  const Board board = boardWith({{"e1", kWhiteKing},
                                 {"a1", kWhiteRook},
                                 {"h1", kWhiteRook},
                                 {"e8", kBlackKing},
                                 {"a8", kBlackRook},
                                 {"h8", kBlackRook}});
  GameContext leaves = contextWith(board, kWhite, {1, 1, 1, 1});
  applyOn(leaves, "h1h5");
  EXPECT_EQ(leaves.castlingRights, (CastlingFlags{1, 1, 1, 0}));
  // A rook taken on its corner can never castle, even if another rook reaches the corner later.
  GameContext taken = contextWith(board, kBlack, {1, 1, 1, 1});
  applyOn(taken, "h8h1");
  EXPECT_EQ(taken.castlingRights, (CastlingFlags{1, 0, 1, 0}));
  EXPECT_EQ(taken.lastMoveEffects.capturedCode, kWhiteRook);
}

}  // namespace
