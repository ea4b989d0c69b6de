// The 8 by 8 bitmap font: code page 437 character numbering, glyphs of the project's own design.
#pragma once

#include <array>
#include <cstdint>

// One glyph: eight rows, top first; bit 7 of a row is its leftmost pixel.
using Glyph = std::array<uint8_t, 8>;

// The glyph of a code page 437 character: printable ASCII and the characters 1, 2, 26, 219 and 254
// are drawn; every other character is blank.
const Glyph& glyphOf(uint8_t code);
