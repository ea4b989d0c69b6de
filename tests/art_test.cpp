// The built-in pictures: the font's glyphs and the 26 square sprites.
#include <gtest/gtest.h>

#include <string>

#include "ui/font.h"

namespace {

// Checks the font glyph by glyph: exact pictures for the marker blocks 219 and 254, blanks for
// codes without a picture, and free margins and distinct shapes for drawn characters. Both tests
// use isBlank, which needs every row to be 0.
bool isBlank(const Glyph& glyph) {
  for (uint8_t row : glyph) {
    if (row != 0) return false;
  }
  return true;
}

TEST(Font, MarkerBlocksAndBlankCodes) {
  for (uint8_t row : glyphOf(219)) EXPECT_EQ(row, 0xFF);
  const Glyph centred = {0x00, 0x00, 0x3C, 0x3C, 0x3C, 0x3C, 0x00, 0x00};
  EXPECT_EQ(glyphOf(254), centred);
  // Several of these codes are direct neighbours of drawn ones, such as 25 and 27 around 26, so a
  // picture stored one place off is noticed.
  for (int32_t code : {0, 3, 25, 27, 31, 127, 128, 218, 220, 253, 255}) {
    EXPECT_TRUE(isBlank(glyphOf(static_cast<uint8_t>(code)))) << code;
  }
  EXPECT_TRUE(isBlank(glyphOf(' ')));
}

TEST(Font, DrawnGlyphsKeepTheirCellSeparation) {
  const std::string descenders = ",;_gjpqy";
  std::string drawn = "\x01\x02\x1A";
  for (int32_t c = 33; c <= 126; ++c) drawn.push_back(static_cast<char>(c));
  for (char c : drawn) {
    const Glyph& glyph = glyphOf(static_cast<uint8_t>(c));
    EXPECT_FALSE(isBlank(glyph)) << static_cast<int32_t>(static_cast<uint8_t>(c));
    for (uint8_t row : glyph) EXPECT_EQ(row & 0x01, 0) << "rightmost column set in " << c;
    if (descenders.find(c) == std::string::npos) {
      EXPECT_EQ(glyph[7], 0) << "bottom row set in " << c;
    }
  }
  // Distinct letters must not share a picture.
  for (char a = 'A'; a <= 'z'; ++a) {
    // Starting b after a compares each pair once.
    for (char b = static_cast<char>(a + 1); b <= 'z'; ++b) EXPECT_NE(glyphOf(a), glyphOf(b)) << a << b;
  }
}

}  // namespace
