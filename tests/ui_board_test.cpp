// The board on the canvas: square places in both orientations, sprites, partial redraws, coordinates.
#include <gtest/gtest.h>

#include <string>

#include "support/positions.h"
#include "ui_test_support.h"

namespace {

TEST(BoardDrawing, SquaresSitInTheirPlaceInBothOrientations) {
  struct Case {
    int8_t flipped;
    const char* square;
    int32_t x, y;
  };
  const Case cases[] = {
      {0, "a8", 24, 24},   {0, "h1", 304, 304}, {0, "e2", 184, 264}, {0, "h8", 304, 24},
      {1, "a8", 304, 304}, {1, "h1", 24, 24},   {1, "e2", 144, 64},  {1, "h8", 24, 304},
  };
  for (const Case& c : cases) {
    GameContext ctx = newGameContext();
    ctx.boardFlipped = c.flipped;
    const Square s = squareIndexOf(c.square);
    const ScreenPoint origin = squareOrigin(ctx.boardFlipped, s);
    EXPECT_EQ(origin.x, c.x) << c.square << " flipped " << int{c.flipped};
    EXPECT_EQ(origin.y, c.y) << c.square << " flipped " << int{c.flipped};

    auto canvas = freshCanvas();
    fillRect(*canvas, 0, 0, kWindowHeight, kWindowWidth, accentColour);
    drawSquare(*canvas, ctx, s);
    EXPECT_EQ(spriteMismatches(*canvas, spriteIndex(ctx.board[s], squareShadeOf(s)), c.x, c.y), 0) << c.square;
    // Nothing outside the square is touched.
    int32_t untouched = 0;
    for (const uint16_t pixel : canvas->pixels) untouched += pixel == rgb565(accentColour) ? 1 : 0;
    EXPECT_EQ(untouched, kWindowWidth * kWindowHeight - kSpritePixels) << c.square;
  }
}

TEST(BoardDrawing, A8IsLightInBothOrientations) {
  for (const int8_t flipped : {int8_t{0}, int8_t{1}}) {
    GameContext ctx = newGameContext();
    ctx.boardFlipped = flipped;
    ctx.board[0] = kEmpty;
    auto canvas = freshCanvas();
    drawBoard(*canvas, ctx);
    const ScreenPoint a8 = squareOrigin(ctx.boardFlipped, 0);
    EXPECT_EQ(spriteMismatches(*canvas, 0, a8.x, a8.y), 0) << "flipped " << int{flipped};
  }
}

TEST(BoardDrawing, EmptyDarkSquareWritesExactly400InkPixelsOverAnything) {
  auto canvas = freshCanvas();
  fillRect(*canvas, 100, 100, 40, 40, accentColour);
  drawSprite(*canvas, 1, 100, 100);
  int32_t ink = 0, background = 0;
  for (int32_t y = 100; y < 140; ++y) {
    for (int32_t x = 100; x < 140; ++x) {
      ink += pixelAt(*canvas, x, y) == rgb565(inkColour) ? 1 : 0;
      background += pixelAt(*canvas, x, y) == rgb565(backgroundColour) ? 1 : 0;
      // The pattern is counted from the sprite's own corner, so 100 is taken off both coordinates.
      EXPECT_EQ(pixelAt(*canvas, x, y) == rgb565(inkColour), (x - 100 + y - 100) % 4 == 3) << x << "," << y;
    }
  }
  EXPECT_EQ(ink, 400);
  // Ink and background together fill the square, so no accent pixel survived: clear sprite pixels
  // are painted too, not skipped.
  EXPECT_EQ(ink + background, kSpritePixels);
}

// Runs of ink per row of the white pawn on a light square, as drawn.
TEST(BoardDrawing, WhitePawnSpriteHasItsRuns) {
  auto canvas = freshCanvas();
  drawSprite(*canvas, 2, 200, 100);
  const std::vector<std::pair<int32_t, std::string>> rows = {
      {5, "18-21"},        {6, "17-22"},        {7, "16-18 21-23"},  {8, "16-17 22-23"},  {9, "16-17 22-23"},
      {10, "16-17 22-23"}, {11, "17-22"},       {12, "15-24"},       {13, "14-17 22-25"}, {14, "14-15 24-25"},
      {15, "13-14 25-26"}, {16, "13-14 25-26"}, {17, "13-14 25-26"}, {18, "13-14 25-26"}, {19, "14-15 24-25"},
      {20, "14-16 23-25"}, {21, "15-18 21-24"}, {22, "13-26"},       {23, "12-15 24-27"}, {24, "11-13 26-28"},
      {25, "10-12 27-29"}, {26, "10-11 28-29"}, {27, "9-11 28-30"},  {28, "9-10 29-30"},  {29, "8-10 29-31"},
      {30, "8-9 30-31"},   {31, "8-9 30-31"},   {32, "8-9 30-31"},   {33, "8-31"},        {34, "8-31"},
  };
  for (int32_t row = 0; row < 40; ++row) {
    std::string runs;
    for (int32_t x = 0; x < 40; ++x) {
      if (pixelAt(*canvas, 200 + x, 100 + row) != rgb565(inkColour)) continue;
      // Only the first pixel of a run goes on; the others have ink to their left. In row 7 this
      // gives starts at 16 and 21, and the text "16-18 21-23".
      if (x > 0 && pixelAt(*canvas, 200 + x - 1, 100 + row) == rgb565(inkColour)) continue;
      int32_t end = x;
      while (end + 1 < 40 && pixelAt(*canvas, 200 + end + 1, 100 + row) == rgb565(inkColour)) ++end;
      if (!runs.empty()) runs.push_back(' ');
      runs.append(std::to_string(x)).push_back('-');
      runs.append(std::to_string(end));
    }
    // Stays empty for rows that are not listed, which therefore must have no ink at all.
    std::string want;
    for (const auto& [r, text] : rows) {
      if (r == row) want = text;
    }
    EXPECT_EQ(runs, want) << "row " << row;
  }
}

// Paints the board accent, redraws after the move and lists the squares drawn again, a8 first.
std::string redrawnSquares(const GameContext& ctx) {
  auto canvas = freshCanvas();
  fillRect(*canvas, 0, 0, kWindowHeight, kWindowWidth, accentColour);
  redrawChangedSquares(*canvas, ctx);
  std::string squares;
  for (Square s = 0; s < 64; ++s) {
    const ScreenPoint origin = squareOrigin(ctx.boardFlipped, s);
    if (spriteMismatches(*canvas, spriteIndex(ctx.board[s], squareShadeOf(s)), origin.x, origin.y) == 0) {
      squares += squareNameOf(s);
    }
  }
  return squares;
}

TEST(BoardDrawing, RedrawTouchesOnlyTheSquaresTheMoveChanged) {
  // The destination comes first because rank 4 has lower square numbers than rank 2.
  EXPECT_EQ(redrawnSquares(contextAfter({"e2e4"})), "e4e2");
  // Castling changes four squares: the king's e1 and g1, and the rook's h1 and f1.
  EXPECT_EQ(redrawnSquares(contextAfter({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "e1g1"})), "e1f1g1h1");
  // En passant also empties d5, which is neither the start nor the end of the move.
  EXPECT_EQ(redrawnSquares(contextAfter({"e2e4", "a7a6", "e4e5", "d7d5", "e5d6"})), "d6d5e5");
  GameContext flipped = contextAfter({"e2e4", "a7a6", "e4e5", "d7d5", "e5d6"});
  flipped.boardFlipped = 1;
  // The list runs by square number, not by screen position, so flipping leaves its order
  // unchanged.
  EXPECT_EQ(redrawnSquares(flipped), "d6d5e5");
}

TEST(BoardDrawing, CoordinatesFollowTheOrientationAndReplaceTheOldOnes) {
  GameContext ctx = newGameContext();
  auto canvas = freshCanvas();
  ctx.boardFlipped = 1;
  // The flipped labels are drawn first so that the next call has something to replace.
  drawCoordinates(*canvas, ctx);
  ctx.boardFlipped = 0;
  drawCoordinates(*canvas, ctx);
  for (int32_t i = 0; i < 8; ++i) {
    // Column i starts at 24 + 40 * i, and 16 more pixels centre an 8-pixel glyph in it.
    EXPECT_EQ(textMismatches(*canvas, 40 + 40 * i, 9, std::string(1, static_cast<char>('a' + i)), inkColour), 0) << i;
    EXPECT_EQ(textMismatches(*canvas, 8, 41 + 40 * i, std::string(1, static_cast<char>('8' - i)), inkColour), 0) << i;
  }
  // Flipping back checks the replacement in the other direction as well.
  ctx.boardFlipped = 1;
  drawCoordinates(*canvas, ctx);
  for (int32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(textMismatches(*canvas, 40 + 40 * i, 9, std::string(1, static_cast<char>('h' - i)), inkColour), 0) << i;
    EXPECT_EQ(textMismatches(*canvas, 8, 41 + 40 * i, std::string(1, static_cast<char>('1' + i)), inkColour), 0) << i;
  }
}

}  // namespace
