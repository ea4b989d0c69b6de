// The 8 by 8 bitmap font: code page 437 character numbering, glyphs of the project's own design.
#pragma once

#include <array>
#include <cstdint>

// A character cell is 8 by 8 pixels; text puts its cells side by side.
inline constexpr int32_t kCellSide = 8;

// One glyph: a row a byte, top first; bit 7 of a row is its leftmost pixel.
using Glyph = std::array<uint8_t, kCellSide>;

// The glyph of a code page 437 character: printable ASCII and the characters 1, 2, 26, 219 and 254
// are drawn; every other character is blank.
const Glyph& glyphOf(uint8_t code);
