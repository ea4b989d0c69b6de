// The board on the screen: square places in both orientations, sprites, full and partial redraws,
// file letters and rank digits.
#pragma once

#include <cstdint>

#include "chess/game_context.h"
#include "ui/canvas.h"
#include "ui/screen_map.h"

struct ScreenPoint {
  int32_t x = 0;
  int32_t y = 0;
};

// Top-left pixel of square s; with the board flipped, h1 is top left.
ScreenPoint squareOrigin(bool flipped, Square s);
// The square under pixel (x, y) of kBoardRect: the inverse of squareOrigin.
Square squareAt(const GameContext& ctx, int32_t x, int32_t y);

// Writes all 1600 pixels of sprite n with its top-left corner at (x, y).
void drawSprite(Canvas& canvas, int32_t n, int32_t x, int32_t y);
void drawSquare(Canvas& canvas, const GameContext& ctx, Square s);
void drawBoard(Canvas& canvas, const GameContext& ctx);
// The squares the last applied move changed: from, to, then the castling rook's or the en passant victim's.
void redrawChangedSquares(Canvas& canvas, const GameContext& ctx);
// The file letters and rank digits along the board, as the board is turned.
void drawCoordinates(Canvas& canvas, const GameContext& ctx);
