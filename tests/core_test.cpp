// Squares and pieces, the game context's new-game values, applyMove, and the game driver.
#include <gtest/gtest.h>

#include "chess/game_context.h"
#include "game/game_driver.h"
#include "rules/move_apply.h"
#include "support/positions.h"

namespace {

// Squares count row by row from a8, with rank 8 as row 0 and file a as file 0. e2 is therefore row
// 6, file 4, and 6 * 8 + 4 = 52. The fixed squares pin this layout down, because the round trip in
// the loop would also hold for a numbering that started at another corner.
TEST(Squares, NamesIndicesAndShadesAgree) {
  EXPECT_EQ(squareIndexOf("a8"), 0);
  EXPECT_EQ(squareIndexOf("h8"), 7);
  EXPECT_EQ(squareIndexOf("e2"), 52);
  EXPECT_EQ(squareIndexOf("a1"), 56);
  EXPECT_EQ(squareIndexOf("h1"), 63);
  for (Square s = 0; s < 64; ++s) {
    EXPECT_EQ(squareIndexOf(squareNameOf(s)), s);
    EXPECT_EQ(rowOf(s) * 8 + fileOf(s), s);
  }
  EXPECT_EQ(squareNameOf(0), "a8");
  EXPECT_EQ(squareNameOf(63), "h1");
  for (const char* light : {"a8", "e4", "h1"}) EXPECT_EQ(squareShadeOf(squareIndexOf(light)), kLightShade) << light;
  for (const char* dark : {"h8", "e5", "a1"}) EXPECT_EQ(squareShadeOf(squareIndexOf(dark)), kDarkShade) << dark;
}

TEST(Pieces, KindAndSideOfEveryCode) {
  // White codes are odd and black codes even, two for each kind, so kind 5 is 9 for white and 10
  // for black. Both tables are indexed by the code itself, and entry 0 is the empty square.
  const int32_t kinds[13] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
  const Side sides[13] = {kNoSide, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack,
                          kWhite,  kBlack, kWhite, kBlack, kWhite, kBlack};
  for (PieceCode code = 0; code <= 12; ++code) {
    EXPECT_EQ(pieceKindOf(code), kinds[code]) << code;
    EXPECT_EQ(pieceSideOf(code), sides[code]) << code;
    // An empty square has no side to build a code from, so the way back is checked for real pieces
    // only.
    if (code != kEmpty) {
      EXPECT_EQ(pieceCodeOf(sides[code], kinds[code]), code) << code;
    }
  }
}

// Plays one move on a prepared game state the way the turn loop does.
void applyOn(GameContext& ctx, std::string_view move) {
  // applyMove gets no move argument, so the text has to be in lastMove before the call. Nothing
  // here checks the move against a list of legal moves; the caller must pass one that fits the
  // board.
  ctx.lastMove.assign(move);
  applyMove(ctx);
}

TEST(ApplyMove, FirstMoveDoublePawnStep) {
  GameContext ctx = newGameContext();
  applyOn(ctx, "e2e4");
  EXPECT_EQ(ctx.board[squareIndexOf("e2")], kEmpty);
  EXPECT_EQ(ctx.board[squareIndexOf("e4")], kWhitePawn);
  // Files count from 1 here, so the e-file is 5 and 0 is left to mean that no en passant is
  // possible. This differs from fileOf, which counts from 0.
  EXPECT_EQ(ctx.enPassantFile, 5);
  EXPECT_EQ(ctx.lastMoveEffects.capturedCode, 0);
  EXPECT_EQ(ctx.plyCount, 1);
  EXPECT_EQ(ctx.sideToMove, 1);
  EXPECT_EQ(ctx.moveHistory, "e2e4");
  applyOn(ctx, "g8f6");
  EXPECT_EQ(ctx.enPassantFile, 0) << "a knight move after a double step clears the file";
}

TEST(ApplyMove, EnPassantCapture) {
  GameContext ctx = contextAfter({"e2e4", "a7a6", "e4e5", "d7d5"});
  applyOn(ctx, "e5d6");
  EXPECT_EQ(ctx.board[squareIndexOf("d5")], kEmpty);
  EXPECT_EQ(ctx.board[squareIndexOf("d6")], kWhitePawn);
  // The victim stands beside the capturing pawn's start, not on the target: d5 is row 3, file 3,
  // so 3 * 8 + 3 = 27. As d6 was empty, the captured code has to come from this square.
  EXPECT_EQ(ctx.lastMoveEffects.enPassantVictim, 27);
  EXPECT_EQ(ctx.lastMoveEffects.capturedCode, kBlackPawn);
  EXPECT_EQ(ctx.lastMoveEffects.enPassant, 1);
}

// A move text without a promotion letter gives a queen. White's case also captures on the last
// rank, so the captured rook must be recorded although the pawn changes into another piece in the
// same move.
TEST(ApplyMove, PromotionToQueenOfEachColour) {
  GameContext white =
      contextWith(boardWith({{"b7", kWhitePawn}, {"a8", kBlackRook}, {"e1", kWhiteKing}, {"e8", kBlackKing}}), 0);
  applyOn(white, "b7a8");
  EXPECT_EQ(white.board[squareIndexOf("a8")], kWhiteQueen);
  EXPECT_EQ(white.lastMoveEffects.capturedCode, kBlackRook);

  GameContext black = contextWith(boardWith({{"c2", kBlackPawn}, {"e1", kWhiteKing}, {"e8", kBlackKing}}), 1);
  applyOn(black, "c2c1");
  EXPECT_EQ(black.board[squareIndexOf("c1")], kBlackQueen);
  EXPECT_EQ(black.lastMoveEffects.capturedCode, 0);
}

struct CastlingCase {
  const char* move;
  const char* rookFrom;
  const char* rookTo;
  PieceCode rook;
  // The order is black queen side, black king side, white queen side, white king side. White
  // castling on either wing thus leaves {1, 1, 0, 0}.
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
    // The rank digit of the start square picks the side to move: '1' is white's home rank and
    // gives 0, '8' gives 1.
    GameContext ctx = contextWith(board, c.move[1] == '1' ? 0 : 1, {1, 1, 1, 1});
    applyOn(ctx, c.move);
    EXPECT_EQ(ctx.board[squareIndexOf(c.rookFrom)], kEmpty) << c.move;
    EXPECT_EQ(ctx.board[squareIndexOf(c.rookTo)], c.rook) << c.move;
    EXPECT_EQ(ctx.lastMoveEffects.rookFrom, squareIndexOf(c.rookFrom)) << c.move;
    EXPECT_EQ(ctx.lastMoveEffects.rookTo, squareIndexOf(c.rookTo)) << c.move;
    EXPECT_EQ(ctx.lastMoveEffects.castled, 1) << c.move;
    EXPECT_EQ(ctx.castlingRights, c.rightsAfter) << c.move;
  }
  // A king's step of one square is not castling, so the rook stays on h1, yet both of white's
  // rights are lost just the same.
  GameContext step = contextWith(board, 0, {1, 1, 1, 1});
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
  GameContext leaves = contextWith(board, 0, {1, 1, 1, 1});
  applyOn(leaves, "h1h5");
  EXPECT_EQ(leaves.castlingRights, (CastlingFlags{1, 1, 1, 0}));
  // A rook taken on its corner can never castle, even if another rook reaches the corner later.
  GameContext taken = contextWith(board, 1, {1, 1, 1, 1});
  // One move touches two corners here: the black rook leaves h8, which clears entry 1, and takes
  // on h1, which clears entry 3. The queen-side rights of both sides remain.
  applyOn(taken, "h8h1");
  EXPECT_EQ(taken.castlingRights, (CastlingFlags{1, 0, 1, 0}));
  EXPECT_EQ(taken.lastMoveEffects.capturedCode, kWhiteRook);
}

TEST(Driver, NewGameClearsTheLastGamesCaptureAndEnPassantFile) {
  GameContext ctx = contextAfter({"e2e4", "d7d5", "e4d5"});
  EXPECT_EQ(ctx.lastMoveEffects.capturedCode, kBlackPawn);
  // The last move was a capture, not a double step, so the file is set by hand to give
  // startNewGame a non-zero value to clear.
  ctx.enPassantFile = 4;
  startNewGame(ctx);
  EXPECT_EQ(ctx.lastMoveEffects.capturedCode, 0);
  EXPECT_EQ(ctx.enPassantFile, 0);
  EXPECT_EQ(ctx.board, kInitialBoard);
  EXPECT_TRUE(ctx.moveHistory.empty());
  EXPECT_TRUE(ctx.positionHistory.empty());
}

// playTurnMove looks the move up in the list that beginTurn made, so beginTurn comes first. e7e5
// is a good move for black but is not on white's list. A refusal leaves the turn as it was, which
// is why e2e4 can follow without another beginTurn.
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
    // For a refused move this is what the square held before, so the same check serves both
    // outcomes.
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
    // Several cases share one starting game, so each plays on its own copy.
    GameContext ctx = *c.game;
    beginTurn(ctx);
    // Taken after beginTurn, so that a difference can only come from the attempted move.
    const Board before = ctx.board;
    EXPECT_EQ(playOutsideMove(ctx, c.move), c.played) << c.move;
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
  // Positions in a move list count from 1, so this is the first of the best moves.
  EXPECT_EQ(selected, moveAt(ctx.analysis.choice.bestMoves, 1));
  // The selection must differ from the book's e2e4 here, or the two analyses could not be told
  // apart.
  EXPECT_NE(selected, "e2e4");
  // Each analysis is released before the context is analysed again or dropped, and its results are
  // read before the release.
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
  // The fields are set by hand to reach combinations that are awkward to play out. The king could
  // not really go to e2 on this board; what counts is that the list is not empty, which rules out
  // mate and stalemate.
  ctx.legalMoves = "e1e2";
  ctx.inCheck = 1;
  ctx.repetitionDraw = 1;
  EXPECT_EQ(statusOf(ctx), GameStatus::draw);
  ctx.repetitionDraw = 0;
  EXPECT_EQ(statusOf(ctx), GameStatus::check);
  // With no moves left and no check, stalemate is reported even though the repetition flag is set,
  // so an empty list outranks the draw here.
  ctx.legalMoves.clear();
  ctx.inCheck = 0;
  ctx.repetitionDraw = 1;
  EXPECT_EQ(statusOf(ctx), GameStatus::stalemate);
}

}  // namespace
