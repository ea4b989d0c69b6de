// The drawing operations over the canvas's framebuffer.
#include "ui/canvas.h"

#include <cstdlib>
#include <string>

#include "ui/font.h"

namespace {

// setPixel and resetPixel both end here, so shapes may run past the window edge and are clipped
// pixel by pixel. A clipped pixel leaves changed as it was.
void putPixel(Canvas& canvas, int32_t x, int32_t y, uint16_t colour) {
  if (x < 0 || y < 0 || x >= kWindowWidth || y >= kWindowHeight) return;
  canvas.pixels[static_cast<size_t>(y) * kWindowWidth + static_cast<size_t>(x)] = colour;
  canvas.changed = true;
}

}  // namespace

// Converted once here; pixels already painted keep their colour.
void setForegroundColour(Canvas& canvas, uint32_t colour) { canvas.foreground = rgb565(colour); }

void setBackgroundColour(Canvas& canvas, uint32_t colour) { canvas.background = rgb565(colour); }

void clearCanvas(Canvas& canvas) {
  canvas.pixels.assign(canvas.pixels.size(), canvas.background);
  canvas.changed = true;
}

void setPixel(Canvas& canvas, int32_t x, int32_t y) { putPixel(canvas, x, y, canvas.foreground); }

void resetPixel(Canvas& canvas, int32_t x, int32_t y) { putPixel(canvas, x, y, canvas.background); }

// Bresenham's line, every step on the integer grid.
void drawLine(Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int32_t dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int32_t stepX = x1 < x2 ? 1 : -1, stepY = y1 < y2 ? 1 : -1;
  // From (0,0) to (2,1), dx is 2, dy is -1 and error starts at 1; the pixels are (0,0), (1,1),
  // (2,1).
  int32_t error = dx + dy;
  for (;;) {
    setPixel(canvas, x1, y1);
    if (x1 == x2 && y1 == y2) return;
    // Taken before either update, so both tests see the same error and one pass can step
    // diagonally.
    const int32_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y1 += stepY;
    }
  }
}

void drawBox(Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  drawLine(canvas, x1, y1, x2, y1);
  drawLine(canvas, x2, y1, x2, y2);
  drawLine(canvas, x2, y2, x1, y2);
  drawLine(canvas, x1, y2, x1, y1);
}

void drawText(Canvas& canvas, int32_t x, int32_t y, std::string_view text) {
  for (const char c : text) {
    // Through uint8_t because char may be signed, which would make kFullBlock (219) negative.
    const Glyph& glyph = glyphOf(static_cast<uint8_t>(c));
    for (int32_t row = 0; row < kCellSide; ++row) {
      for (int32_t column = 0; column < kCellSide; ++column) {
        if ((glyph[row] & (0x80 >> column)) != 0) setPixel(canvas, x + column, y + row);
      }
    }
    x += kCellSide;
  }
}

void fillRect(Canvas& canvas, int32_t x, int32_t y, int32_t height, int32_t width, uint32_t colour) {
  setForegroundColour(canvas, colour);
  // drawLine includes both ends, hence the - 1: height 3 from y = 10 paints rows 10 to 12. A width
  // of 0 paints nothing.
  for (int32_t i = 1; i <= width; ++i) drawLine(canvas, x + i - 1, y, x + i - 1, y + height - 1);
  setForegroundColour(canvas, inkColour);
}

void clearTextCells(Canvas& canvas, int32_t x, int32_t y, int32_t count) {
  // count must not be negative, since the cast would turn it into a huge length.
  drawTextIn(canvas, x, y, std::string(static_cast<size_t>(count), kFullBlock), backgroundColour);
}

void drawTextIn(Canvas& canvas, int32_t x, int32_t y, std::string_view text, uint32_t colour) {
  setForegroundColour(canvas, colour);
  drawText(canvas, x, y, text);
  // Returns to inkColour, not to the foreground set before the call.
  setForegroundColour(canvas, inkColour);
}

void presentIfChanged(Canvas& canvas) {
  // changed starts true, so a new canvas is presented even before anything is drawn.
  if (!canvas.changed) return;
  platformPresent(canvas.pixels.data());
  canvas.changed = false;
}
