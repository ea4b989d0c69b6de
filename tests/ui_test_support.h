// Pixel helpers shared by the screen tests: fresh canvases, sprite and text comparisons, markers.
#pragma once

#include <memory>
#include <string_view>

#include "chess/game_context.h"
#include "ui/board_view.h"
#include "ui/canvas.h"
#include "ui/font.h"
#include "ui/side_panel.h"
#include "ui/sprites.h"

// A canvas cleared to the background, ink as the foreground.
inline std::unique_ptr<Canvas> freshCanvas() {
  auto canvas = std::make_unique<Canvas>();
  setBackgroundColour(*canvas, backgroundColour);
  setForegroundColour(*canvas, inkColour);
  clearCanvas(*canvas);
  return canvas;
}

// Pixels of the 40 by 40 area at (x, y) that differ from sprite n drawn in ink on the background.
inline int32_t spriteMismatches(const Canvas& canvas, int32_t n, int32_t x, int32_t y) {
  const Sprite& sprite = builtInSprites()[static_cast<size_t>(n)];
  int32_t mismatches = 0;
  for (int32_t j = 0; j < kSpritePixels; ++j) {
    const uint16_t want = rgb565(sprite[static_cast<size_t>(j)] == 1 ? inkColour : backgroundColour);
    mismatches += pixelAt(canvas, x + j % kSpriteSide, y + j / kSpriteSide) == want ? 0 : 1;
  }
  return mismatches;
}

// Pixels of the text cells at (x, y) that differ from text in colour over a field of colour under.
inline int32_t textMismatches(const Canvas& canvas, int32_t x, int32_t y, std::string_view text, uint32_t colour,
                              uint32_t under = backgroundColour) {
  int32_t mismatches = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph& glyph = glyphOf(static_cast<uint8_t>(text[i]));
    for (int32_t row = 0; row < 8; ++row) {
      for (int32_t column = 0; column < 8; ++column) {
        const bool set = (glyph[static_cast<size_t>(row)] & (0x80 >> column)) != 0;
        const int32_t px = x + 8 * static_cast<int32_t>(i) + column;
        mismatches += pixelAt(canvas, px, y + row) == rgb565(set ? colour : under) ? 0 : 1;
      }
    }
  }
  return mismatches;
}

enum class Marker { full, hollow, other };

// A marker cell: the full block in colour, or the full block with the small square cleared out of it.
inline Marker markerAt(const Canvas& canvas, TextCell cell, uint32_t colour) {
  if (textMismatches(canvas, cell.x, cell.y, std::string_view("\xDB", 1), colour) == 0) return Marker::full;
  const Glyph& small = glyphOf(254);
  for (int32_t row = 0; row < 8; ++row) {
    for (int32_t column = 0; column < 8; ++column) {
      const bool cleared = (small[static_cast<size_t>(row)] & (0x80 >> column)) != 0;
      if (pixelAt(canvas, cell.x + column, cell.y + row) != rgb565(cleared ? backgroundColour : colour)) {
        return Marker::other;
      }
    }
  }
  return Marker::hollow;
}

// The centre of a board square on the screen.
inline ScreenPoint squareCentre(std::string_view name, int8_t flipped) {
  GameContext ctx;
  ctx.boardFlipped = flipped;
  const ScreenPoint origin = squareOrigin(ctx.boardFlipped, squareIndexOf(name));
  return {origin.x + 20, origin.y + 20};
}
