// The game driver: a new game, the moves a turn accepts, moves from outside, the analysis and the status.
#include "game/game_driver.h"

#include <gtest/gtest.h>

#include "chess/game_context.h"
#include "support/positions.h"

namespace {

TEST(Driver, NewGameClearsTheLastGamesCaptureAndEnPassantFile) {
  GameContext ctx = contextAfter({"e2e4", "d7d5", "e4d5"});
  EXPECT_EQ(ctx.lastMoveEffects.capturedCode, kBlackPawn);
  ctx.enPassantFile = 4;
  startNewGame(ctx);
  EXPECT_EQ(ctx.lastMoveEffects.capturedCode, 0);
  EXPECT_EQ(ctx.enPassantFile, 0);
  EXPECT_EQ(ctx.board, kInitialBoard);
  EXPECT_TRUE(ctx.moveHistory.empty());
  EXPECT_TRUE(ctx.positionHistory.empty());
}

TEST(Driver, AcceptsOnlyMovesOfTheTurnsList) {
  GameContext ctx = newGameContext();
  beginTurn(ctx);
  EXPECT_FALSE(playTurnMove(ctx, "e2e5"));
  EXPECT_FALSE(playTurnMove(ctx, "e7e5"));
  EXPECT_EQ(ctx.plyCount, 0);
  EXPECT_TRUE(playTurnMove(ctx, "e2e4"));
  EXPECT_EQ(ctx.plyCount, 1);
}

// A move from outside the game: the game's own moves, the chess castling the game's stricter rule
// leaves out, underpromotion, and text that no pawn or square makes a move of, refused with nothing
// applied.
TEST(Driver, PlaysOutsideMovesThroughTheDriver) {
  // Black's rook on h8 attacks h1: chess lets white castle short, the game's own rule does not.
  CastlingFlags shortOnly{};
  shortOnly[kWhiteKingSide] = 1;
  const GameContext castling = contextWith(
      boardWith({{"e1", kWhiteKing}, {"h1", kWhiteRook}, {"a8", kBlackKing}, {"h8", kBlackRook}}), 0, shortOnly);
  const GameContext promotion = contextWith(boardWith({{"e1", kWhiteKing}, {"e7", kWhitePawn}, {"a8", kBlackKing}}), 0);
  const GameContext start = newGameContext();
  struct Case {
    const GameContext* game;
    std::string_view move;
    bool played;
    std::string_view square;  // a square the move fills, and the piece it then holds
    PieceCode piece;
  };
  const Case cases[] = {
      {&start, "e2e4", true, "e4", kWhitePawn},
      {&start, "e2e5", false, "e5", kEmpty},
      {&start, "g1f3r", false, "f3", kEmpty},  // a promotion letter on a knight's move
      {&start, "zz", false, "e4", kEmpty},
      {&castling, "e1g1", true, "f1", kWhiteRook},
      {&promotion, "e7e8", true, "e8", kWhiteQueen},
      {&promotion, "e7e8q", true, "e8", kWhiteQueen},
      {&promotion, "e7e8n", true, "e8", kWhiteKnight},
      {&promotion, "e7e8R", true, "e8", kWhiteRook},
      {&promotion, "e7e8x", false, "e8", kEmpty},
      {&promotion, "e7e8nn", false, "e8", kEmpty},
  };
  for (const Case& c : cases) {
    GameContext ctx = *c.game;
    beginTurn(ctx);
    const Board before = ctx.board;
    EXPECT_EQ(playOutsideMove(ctx, c.move).empty(), c.played) << c.move;
    EXPECT_EQ(ctx.board[squareIndexOf(c.square)], c.piece) << c.move;
    EXPECT_EQ(ctx.plyCount, c.played ? 1 : 0) << c.move;
    if (!c.played) {
      EXPECT_EQ(ctx.board, before) << c.move;
    }
  }
  // The castling chess allows is not the game's own move.
  GameContext ctx = castling;
  beginTurn(ctx);
  EXPECT_FALSE(playTurnMove(ctx, "e1g1"));
}

// The analysis without the book chooses as the selection does; the game's analysis opens with e2e4.
TEST(Driver, AnalysisLeavesTheBookOutWhenAsked) {
  GameContext ctx = newGameContext();
  beginTurn(ctx);
  analyseTurn(ctx, BookUse::skip);
  const MoveText selected = ctx.chosenMove;
  EXPECT_EQ(selected, moveAt(ctx.analysis.choice.bestMoves, 1));
  EXPECT_NE(selected, "e2e4");
  releaseTurnAnalysis(ctx);
  analyseTurn(ctx);
  EXPECT_EQ(ctx.chosenMove, "e2e4");
  releaseTurnAnalysis(ctx);
}

TEST(Driver, StatusOrder) {
  // Fool's mate: checkmate.
  GameContext mate = contextAfter({"f2f3", "e7e5", "g2g4", "d8h4"});
  beginTurn(mate);
  EXPECT_EQ(statusOf(mate), GameStatus::checkmate);
  // A position both in check and drawn by repetition shows only the draw.
  GameContext ctx = newGameContext();
  ctx.legalMoves = "e1e2";
  ctx.inCheck = 1;
  ctx.repetitionDraw = 1;
  EXPECT_EQ(statusOf(ctx), GameStatus::draw);
  ctx.repetitionDraw = 0;
  EXPECT_EQ(statusOf(ctx), GameStatus::check);
  ctx.legalMoves.clear();
  ctx.inCheck = 0;
  ctx.repetitionDraw = 1;
  EXPECT_EQ(statusOf(ctx), GameStatus::stalemate);
}

}  // namespace
