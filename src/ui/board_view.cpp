// Board drawing: every square is one 40 by 40 sprite chosen by its piece and shade.
#include "ui/board_view.h"

#include <string_view>

#include "ui/sprites.h"

namespace {

// The screen column of a file, or the screen row of a row: the flipped board turns both end for end.
int32_t onScreen(bool flipped, int32_t line) { return flipped ? kSquaresPerSide - 1 - line : line; }

}  // namespace

ScreenPoint squareOrigin(bool flipped, Square s) {
  return {kBoardRect.x1 + kSquareSide * onScreen(flipped, fileOf(s)),
          kBoardRect.y1 + kSquareSide * onScreen(flipped, rowOf(s))};
}

Square squareAt(const GameContext& ctx, int32_t x, int32_t y) {
  const int32_t file = onScreen(ctx.boardFlipped, (x - kBoardRect.x1) / kSquareSide);
  const int32_t row = onScreen(ctx.boardFlipped, (y - kBoardRect.y1) / kSquareSide);
  return kSquaresPerSide * row + file;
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
  const ScreenPoint origin = squareOrigin(ctx.boardFlipped, s);
  drawSprite(canvas, spriteIndex(ctx.board[s], squareShadeOf(s)), origin.x, origin.y);
}

void drawBoard(Canvas& canvas, const GameContext& ctx) {
  for (Square s = 0; s < kSquaresPerSide * kSquaresPerSide; ++s) drawSquare(canvas, ctx, s);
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
  for (int32_t i = 0; i < kSquaresPerSide; ++i) {
    const int32_t letterX = kFirstFileLetter.x + kSquareSide * i;
    const int32_t digitY = kFirstRankDigit.y + kSquareSide * i;
    clearTextCells(canvas, letterX, kFirstFileLetter.y, 1);
    clearTextCells(canvas, kFirstRankDigit.x, digitY, 1);
    // Screen column i shows file onScreen(i), screen row i shows row onScreen(i) (row 0 is rank 8).
    const char letter = static_cast<char>('a' + onScreen(ctx.boardFlipped, i));
    const char digit = static_cast<char>('8' - onScreen(ctx.boardFlipped, i));
    drawText(canvas, letterX, kFirstFileLetter.y, std::string_view(&letter, 1));
    drawText(canvas, kFirstRankDigit.x, digitY, std::string_view(&digit, 1));
  }
}
