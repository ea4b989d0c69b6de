// The canvas: the 568 by 426 RGB565 picture that every drawing operation writes, and its colours.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// The window's four colours (ARGB). They and the panel's three boxes in screen_map.h keep the names the
// picture's description gives them everywhere, so they go without the k of the other constants.
inline constexpr uint32_t backgroundColour = 0xFFEFEFEF;
inline constexpr uint32_t gridColour = 0xFFDFDFDF;
inline constexpr uint32_t inkColour = 0xFF00003F;
inline constexpr uint32_t accentColour = 0xFF970000;

// Code page 437 characters the screen uses.
inline constexpr char kWhiteFace = 1;
inline constexpr char kBlackFace = 2;
inline constexpr char kRightArrow = 26;
inline constexpr char kFullBlock = static_cast<char>(219);
inline constexpr char kSmallSquare = static_cast<char>(254);

struct Canvas {
  std::vector<uint16_t> pixels = std::vector<uint16_t>(kWindowWidth * kWindowHeight, 0);
  uint16_t foreground = 0;
  uint16_t background = 0;
  bool changed = true;  // set by every write, cleared when the picture is presented
};

// 0xAARRGGBB to RGB565 by truncation; alpha is ignored.
constexpr uint16_t rgb565(uint32_t colour) {
  return static_cast<uint16_t>(((colour >> 8) & 0xF800) | ((colour >> 5) & 0x07E0) | ((colour >> 3) & 0x001F));
}

inline uint16_t pixelAt(const Canvas& canvas, int32_t x, int32_t y) {
  return canvas.pixels[static_cast<size_t>(y) * kWindowWidth + static_cast<size_t>(x)];
}

// The colours of set and reset pixels, and the whole canvas reset to the background.
void setForegroundColour(Canvas& canvas, uint32_t colour);
void setBackgroundColour(Canvas& canvas, uint32_t colour);
void clearCanvas(Canvas& canvas);

// Pixels outside the window are ignored by every operation below.
void setPixel(Canvas& canvas, int32_t x, int32_t y);
void resetPixel(Canvas& canvas, int32_t x, int32_t y);
// Straight line in the foreground colour, both end points included.
void drawLine(Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Outline of the rectangle with these corners.
void drawBox(Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Code page 437 text, cells 8 pixels apart; only the glyphs' set pixels are painted.
void drawText(Canvas& canvas, int32_t x, int32_t y, std::string_view text);

// width vertical lines of height pixels from (x, y) in colour; the foreground goes back to ink.
void fillRect(Canvas& canvas, int32_t x, int32_t y, int32_t height, int32_t width, uint32_t colour);
// Erases count character cells from (x, y) by drawing full blocks in the background colour.
void clearTextCells(Canvas& canvas, int32_t x, int32_t y, int32_t count);
// Text in colour; the foreground goes back to ink.
void drawTextIn(Canvas& canvas, int32_t x, int32_t y, std::string_view text, uint32_t colour);

// Hands the picture to the platform if anything was drawn since the last time.
void presentIfChanged(Canvas& canvas);
