// Board drawing: every square is one 40 by 40 sprite chosen by its piece and shade.
#include "ui/board_view.h"

#include "ui/sprites.h"

ScreenPoint squareOrigin(const GameContext& ctx, Square s) {
  const int32_t f = ctx.boardFlipped;
  return {f * 328 + (1 - 2 * f) * (ctx.squareFile[s] * 40 + 24), f * 328 + (1 - 2 * f) * (ctx.squareRow[s] * 40 + 24)};
}

void drawSprite(Canvas& canvas, int32_t n, int32_t x, int32_t y) {
  const Sprite& sprite = builtInSprites()[static_cast<size_t>(n)];
  for (int32_t j = 0; j < kSpritePixels; ++j) {
    if (sprite[static_cast<size_t>(j)] == 1) {
      setPixel(canvas, x + j % kSpriteSide, y + j / kSpriteSide);
    } else {
      resetPixel(canvas, x + j % kSpriteSide, y + j / kSpriteSide);
    }
  }
}

void drawSquare(Canvas& canvas, const GameContext& ctx, Square s) {
  const ScreenPoint origin = squareOrigin(ctx, s);
  drawSprite(canvas, spriteIndex(ctx.board[s], ctx.squareShade[s]), origin.x, origin.y);
}

void drawBoard(Canvas& canvas, const GameContext& ctx) {
  for (Square s = 0; s < 64; ++s) drawSquare(canvas, ctx, s);
}

void redrawChangedSquares(Canvas& canvas, const GameContext& ctx) {
  drawSquare(canvas, ctx, ctx.lastFrom);
  drawSquare(canvas, ctx, ctx.lastTo);
  if (ctx.lastMoveEffects.castled) {
    drawSquare(canvas, ctx, ctx.lastMoveEffects.rookFrom);
    drawSquare(canvas, ctx, ctx.lastMoveEffects.rookTo);
  }
  if (ctx.lastMoveEffects.enPassant) drawSquare(canvas, ctx, ctx.lastMoveEffects.enPassantVictim);
}

void drawCoordinates(Canvas& canvas, const GameContext& ctx) {
  for (int32_t i = 0; i < 8; ++i) {
    clearTextCells(canvas, 40 + 40 * i, 9, 1);
    clearTextCells(canvas, 8, 41 + 40 * i, 1);
    const char letter = static_cast<char>(ctx.boardFlipped == 0 ? 97 + i : 104 - i);
    const char digit = static_cast<char>(ctx.boardFlipped == 0 ? 56 - i : 49 + i);
    drawText(canvas, 40 + 40 * i, 9, std::string_view(&letter, 1));
    drawText(canvas, 8, 41 + 40 * i, std::string_view(&digit, 1));
  }
}
