// The application icon's pictures, drawn from the black king's sprite on its light square: the window
// shows one, and the installed icons and the page's are written from them.
#include "ui/app_icon.h"

#include <cstddef>

#include "ui/canvas.h"
#include "ui/sprites.h"

namespace {

const Sprite& king() { return builtInSprites()[static_cast<size_t>(spriteIndex(12, 1))]; }


void putColour(std::vector<uint8_t>& out, uint32_t argb) {
  out.push_back(static_cast<uint8_t>(argb >> 16));
  out.push_back(static_cast<uint8_t>(argb >> 8));
  out.push_back(static_cast<uint8_t>(argb));
  out.push_back(static_cast<uint8_t>(argb >> 24));
}

// Length of the overlap of [a0, a1) and [b0, b1).
int32_t overlap(int32_t a0, int32_t a1, int32_t b0, int32_t b1) {
  const int32_t low = a0 > b0 ? a0 : b0, high = a1 < b1 ? a1 : b1;
  return high > low ? high - low : 0;
}

// Below 40 px: output pixel (x, y) covers [40x, 40x + 40) by [40y, 40y + 40) in units of 1/size of a
// sprite pixel; its colour is the ink's share of that area, rounded, between background and ink.
uint32_t reducedColour(int32_t size, int32_t x, int32_t y) {
  int32_t ink = 0;
  for (int32_t sy = y * kSpriteSide / size; sy < kSpriteSide && sy * size < (y + 1) * kSpriteSide; ++sy) {
    const int32_t dy = overlap(sy * size, (sy + 1) * size, y * kSpriteSide, (y + 1) * kSpriteSide);
    for (int32_t sx = x * kSpriteSide / size; sx < kSpriteSide && sx * size < (x + 1) * kSpriteSide; ++sx) {
      if (iconInkAt(sx, sy)) ink += dy * overlap(sx * size, (sx + 1) * size, x * kSpriteSide, (x + 1) * kSpriteSide);
    }
  }
  const int32_t whole = kSpritePixels;
  uint32_t colour = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const int32_t light = static_cast<int32_t>((backgroundColour >> shift) & 0xFF);
    const int32_t dark = static_cast<int32_t>((inkColour >> shift) & 0xFF);
    const int32_t mixed = light + ((dark - light) * ink * 2 + (dark > light ? whole : -whole)) / (2 * whole);
    colour |= static_cast<uint32_t>(mixed) << shift;
  }
  return colour;
}

// size by size pixels of the king scaled by a whole factor and centred: its light square and ink,
// with outside (transparent or the light colour) in the margin around it.
std::vector<uint8_t> scaledKing(int32_t size, int32_t scale, uint32_t outside) {
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const int32_t margin = (size - scale * kSpriteSide) / 2;
  for (int32_t y = 0; y < size; ++y) {
    for (int32_t x = 0; x < size; ++x) {
      const int32_t sx = (x - margin) / scale, sy = (y - margin) / scale;
      if (x < margin || y < margin || sx >= kSpriteSide || sy >= kSpriteSide) {
        putColour(pixels, outside);
      } else {
        putColour(pixels, iconInkAt(sx, sy) ? inkColour : backgroundColour);
      }
    }
  }
  return pixels;
}

// Whether every corner of every ink pixel of the king, scaled and centred as scaledKing draws it,
// lies in the circle about the icon's centre whose diameter is 4/5 of size. In whole numbers:
// (2x - size)^2 + (2y - size)^2 <= (4 size / 5)^2.
bool inSafeZone(int32_t size, int32_t scale) {
  const int64_t margin = (size - scale * kSpriteSide) / 2;
  const int64_t limit = 16 * int64_t{size} * size;
  for (int32_t sy = 0; sy < kSpriteSide; ++sy) {
    for (int32_t sx = 0; sx < kSpriteSide; ++sx) {
      if (!iconInkAt(sx, sy)) continue;
      for (int32_t corner = 0; corner < 4; ++corner) {
        const int64_t dx = 2 * (margin + (sx + corner % 2) * int64_t{scale}) - size;
        const int64_t dy = 2 * (margin + (sy + corner / 2) * int64_t{scale}) - size;
        if (25 * (dx * dx + dy * dy) > limit) return false;
      }
    }
  }
  return true;
}

}  // namespace

bool iconInkAt(int32_t x, int32_t y) { return king()[static_cast<size_t>(y * kSpriteSide + x)] != 0; }

std::vector<uint8_t> iconPixels(int32_t size) {
  if (size < kIconMinSize || size > kIconMaxSize) return {};
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  if (size < kSpriteSide) {
    for (int32_t y = 0; y < size; ++y) {
      for (int32_t x = 0; x < size; ++x) putColour(pixels, reducedColour(size, x, y));
    }
    return pixels;
  }
  return scaledKing(size, size / kSpriteSide, 0x00000000);
}

std::vector<uint8_t> maskableIconPixels(int32_t size) {
  if (size > kIconMaxSize) return {};
  int32_t scale = size / kSpriteSide;
  while (scale > 0 && !inSafeZone(size, scale)) --scale;
  if (scale <= 0) return {};
  return scaledKing(size, scale, backgroundColour);
}
