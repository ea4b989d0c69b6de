// The built-in pictures: the font's glyphs and the 26 square sprites.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/font.h"
#include "ui/sprites.h"

namespace {

// Reads glyphs and sprites as plain bitmaps and checks them by pixel rules, by flood fill and, for
// the white pawn, against a full expected picture. A glyph is a run of row bytes, while a sprite
// is a row-major array with one value per pixel. The piece tests share one path: a sprite goes
// through silhouetteOf, which separates the piece and its inside from the surroundings, and the
// result is compared with the black or dark-square variant. Nothing is drawn on a canvas and the
// tests share no mutable state, so their order does not matter.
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
  // The codes sit next to the drawn ones: 0 and 3 around 1 and 2, 25 and 27 around 26, 218 and 220
  // around 219, 253 and 255 around 254. A table shifted by one entry would therefore show up here.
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
    // The double cast prints the code as a number; a plain char would print codes 1, 2 and 26 as
    // control characters.
    EXPECT_FALSE(isBlank(glyph)) << static_cast<int32_t>(static_cast<uint8_t>(c));
    // Bit 0 is the rightmost column. Keeping it clear leaves a gap between letters, since text
    // cells follow one another without spacing.
    for (uint8_t row : glyph) EXPECT_EQ(row & 0x01, 0) << "rightmost column set in " << c;
    // Row 7 is the gap to the line below, and only the listed characters may reach into it.
    if (descenders.find(c) == std::string::npos) {
      EXPECT_EQ(glyph[7], 0) << "bottom row set in " << c;
    }
  }
  // Distinct letters must not share a picture.
  for (char a = 'A'; a <= 'z'; ++a) {
    // Each pair is compared once, as b starts after a. The range from 'A' to 'z' also takes in the
    // six punctuation characters between 'Z' and 'a', so those must differ too.
    for (char b = static_cast<char>(a + 1); b <= 'z'; ++b) EXPECT_NE(glyphOf(a), glyphOf(b)) << a << b;
  }
}

// Row-major lookup with no range check of its own: x 3, y 2 reads index 2 * 40 + 3 = 83. Callers
// must keep both coordinates inside the square.
int32_t pixel(const Sprite& sprite, int32_t x, int32_t y) { return sprite[static_cast<size_t>(y * kSpriteSide + x)]; }

const Sprite& sprite(int32_t n) { return builtInSprites()[static_cast<size_t>(n)]; }

// Everything not reachable from the square's border through clear pixels in four steps: the piece and its inside.
std::vector<uint8_t> silhouetteOf(const Sprite& picture) {
  std::vector<uint8_t> outside(kSpritePixels, 0);
  std::vector<int32_t> pending;
  // The fill starts from the whole border, so clear areas that the piece separates from each other
  // are still all found. Corners are pushed twice, which the check after the pop absorbs.
  for (int32_t i = 0; i < kSpriteSide; ++i) {
    for (int32_t p : {i, (kSpriteSide - 1) * kSpriteSide + i, i * kSpriteSide, i * kSpriteSide + kSpriteSide - 1}) {
      pending.push_back(p);
    }
  }
  while (!pending.empty()) {
    const int32_t p = pending.back();
    pending.pop_back();
    // Ink stops the fill, and a pixel already marked is skipped. A pixel may be pending several
    // times but is expanded once, which is what makes the loop end.
    if (picture[static_cast<size_t>(p)] || outside[static_cast<size_t>(p)]) continue;
    outside[static_cast<size_t>(p)] = 1;
    const int32_t x = p % kSpriteSide, y = p / kSpriteSide;
    // The side checks keep a step from wrapping into the next row: from p = 40, at x 0, p - 1
    // would be the last pixel of row 0. With no diagonal steps, an outline whose pixels touch only
    // at corners still counts as closed.
    if (x > 0) pending.push_back(p - 1);
    if (x < kSpriteSide - 1) pending.push_back(p + 1);
    if (y > 0) pending.push_back(p - kSpriteSide);
    if (y < kSpriteSide - 1) pending.push_back(p + kSpriteSide);
  }
  std::vector<uint8_t> silhouette(kSpritePixels);
  for (size_t p = 0; p < silhouette.size(); ++p) silhouette[p] = outside[p] ? 0 : 1;
  return silhouette;
}

// Looks at the square block around (x, y), the pixel itself and diagonals included; reach 1 means
// nine pixels. Neighbours beyond the sprite are skipped, because their index would land in another
// row or outside the region.
bool within(const std::vector<uint8_t>& region, int32_t x, int32_t y, int32_t reach) {
  for (int32_t dy = -reach; dy <= reach; ++dy) {
    for (int32_t dx = -reach; dx <= reach; ++dx) {
      const int32_t nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= kSpriteSide || ny >= kSpriteSide) continue;
      if (region[static_cast<size_t>(ny * kSpriteSide + nx)]) return true;
    }
  }
  return false;
}

TEST(Sprites, EmptySquaresAndHatching) {
  int32_t light = 0, dark = 0;
  for (int32_t j = 0; j < kSpritePixels; ++j) {
    light += sprite(0)[static_cast<size_t>(j)];
    dark += sprite(1)[static_cast<size_t>(j)];
    // The hatching is diagonal: index 42 is x 2, y 1, whose sum 3 gives ink. Every row of 40 has
    // ten such pixels, hence the total of 400.
    EXPECT_EQ(sprite(1)[static_cast<size_t>(j)], (j % kSpriteSide + j / kSpriteSide) % 4 == 3 ? 1 : 0) << j;
  }
  EXPECT_EQ(light, 0);
  EXPECT_EQ(dark, 400);
  for (int32_t x = 0; x < kSpriteSide; ++x) EXPECT_EQ(pixel(sprite(1), x, 0), x % 4 == 3 ? 1 : 0) << x;
}

TEST(Sprites, WhitePawnIsExactlyItsRuns) {
  struct Runs {
    // Rows and column runs both include their last value.
    int32_t firstRow, lastRow;
    std::vector<std::pair<int32_t, int32_t>> columns;
  };
  const Runs table[] = {
      {5, 5, {{18, 21}}},
      {6, 6, {{17, 22}}},
      {7, 7, {{16, 18}, {21, 23}}},
      {8, 10, {{16, 17}, {22, 23}}},
      {11, 11, {{17, 22}}},
      {12, 12, {{15, 24}}},
      {13, 13, {{14, 17}, {22, 25}}},
      {14, 14, {{14, 15}, {24, 25}}},
      {15, 18, {{13, 14}, {25, 26}}},
      {19, 19, {{14, 15}, {24, 25}}},
      {20, 20, {{14, 16}, {23, 25}}},
      {21, 21, {{15, 18}, {21, 24}}},
      {22, 22, {{13, 26}}},
      {23, 23, {{12, 15}, {24, 27}}},
      {24, 24, {{11, 13}, {26, 28}}},
      {25, 25, {{10, 12}, {27, 29}}},
      {26, 26, {{10, 11}, {28, 29}}},
      {27, 27, {{9, 11}, {28, 30}}},
      {28, 28, {{9, 10}, {29, 30}}},
      {29, 29, {{8, 10}, {29, 31}}},
      {30, 32, {{8, 9}, {30, 31}}},
      {33, 34, {{8, 31}}},
  };
  // Starts all clear, so rows missing from the table, such as 0 to 4 and 35 to 39, must hold no
  // ink. Comparing whole sprites also catches stray pixels between runs.
  Sprite expected{};
  for (const Runs& runs : table) {
    for (int32_t y = runs.firstRow; y <= runs.lastRow; ++y) {
      for (auto [first, last] : runs.columns) {
        for (int32_t x = first; x <= last; ++x) expected[static_cast<size_t>(y * kSpriteSide + x)] = 1;
      }
    }
  }
  EXPECT_EQ(sprite(spriteIndex(1, 1)), expected);
}

// Per white piece: a pixel that must lie inside its closed outline.
struct WhitePiece {
  const char* name;
  int32_t code;
  int32_t insideX, insideY;
};
constexpr WhitePiece kWhitePieces[] = {
    {"pawn", 1, 19, 17}, {"knight", 3, 24, 20}, {"bishop", 5, 19, 24},
    {"rook", 7, 19, 20}, {"queen", 9, 19, 22},  {"king", 11, 19, 22},
};

TEST(Sprites, WhiteOutlinesAreClosedAndSitOnTheBaseline) {
  // Indexed by piece code, so it needs room for 0 to 12 although only the white codes are filled
  // in.
  int32_t topOf[13] = {};
  for (const WhitePiece& piece : kWhitePieces) {
    const Sprite& white = sprite(spriteIndex(piece.code, 1));
    const std::vector<uint8_t> silhouette = silhouetteOf(white);
    EXPECT_EQ(pixel(white, piece.insideX, piece.insideY), 0) << piece.name;
    // A gap in the outline would let the fill reach this point and turn its silhouette value to 0.
    EXPECT_EQ(silhouette[static_cast<size_t>(piece.insideY * kSpriteSide + piece.insideX)], 1)
        << piece.name << ": the outline is open";
    // The start values lie outside the sprite, so the first ink pixel replaces both; a blank
    // picture would leave bottom at -1 and fail below.
    int32_t inside = 0, top = kSpriteSide, bottom = -1;
    for (int32_t y = 0; y < kSpriteSide; ++y) {
      for (int32_t x = 0; x < kSpriteSide; ++x) {
        // Must come before the skip of clear pixels, since it is exactly those that it counts.
        if (silhouette[static_cast<size_t>(y * kSpriteSide + x)] && !pixel(white, x, y)) ++inside;
        if (!pixel(white, x, y)) continue;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        EXPECT_TRUE(x > 0 && y > 0 && x < kSpriteSide - 1 && y < kSpriteSide - 1) << piece.name << " touches the edge";
      }
    }
    EXPECT_GT(inside, 100) << piece.name << ": too little clear inside";
    EXPECT_EQ(bottom, 34) << piece.name;
    topOf[piece.code] = top;
  }
  // King and queen stand tallest.
  for (int32_t code : {1, 3, 5, 7}) {
    // Rows count downwards, so a smaller top row means a taller piece.
    EXPECT_LT(topOf[11], topOf[code]) << code;
    EXPECT_LT(topOf[9], topOf[code]) << code;
  }
}

TEST(Sprites, BlackPiecesFillTheWhiteSilhouetteSaveInnerDetails) {
  for (const WhitePiece& piece : kWhitePieces) {
    const Sprite& white = sprite(spriteIndex(piece.code, 1));
    const Sprite& black = sprite(spriteIndex(piece.code + 1, 1));
    const std::vector<uint8_t> silhouette = silhouetteOf(white);
    int32_t area = 0, details = 0;
    for (int32_t y = 0; y < kSpriteSide; ++y) {
      for (int32_t x = 0; x < kSpriteSide; ++x) {
        const size_t p = static_cast<size_t>(y * kSpriteSide + x);
        area += silhouette[p];
        if (!silhouette[p]) {
          EXPECT_EQ(black[p], 0) << piece.name << " at " << x << "," << y;
        } else if (!black[p]) {
          ++details;
          // A clear detail has the silhouette all around it, so the black piece keeps its outline.
          for (int32_t d = 0; d < 9; ++d) {
            // Walks the 3 by 3 block: d 0 is the upper left neighbour, 4 the pixel itself, 8 the
            // lower right. The index stays in range because silhouette pixels do not lie on the
            // border as long as the white outline keeps off it.
            const size_t q = static_cast<size_t>((y + d / 3 - 1) * kSpriteSide + x + d % 3 - 1);
            EXPECT_EQ(silhouette[q], 1) << piece.name << ": detail at " << x << "," << y << " touches the outside";
          }
        }
      }
    }
    if (piece.code == 1) {
      EXPECT_EQ(details, 0) << "the black pawn has no details";
    } else {
      EXPECT_GT(details, 0) << piece.name;
      // Details must stay below a fifth of the area; multiplying avoids the rounding of an integer
      // division.
      EXPECT_LT(details * 5, area) << piece.name;
    }
  }
}

TEST(Sprites, DarkSquaresHatchAllButTheMarginAroundThePiece) {
  for (int32_t code = 0; code <= 12; ++code) {
    const Sprite& light = sprite(spriteIndex(code, 1));
    const Sprite& dark = sprite(spriteIndex(code, 2));
    const std::vector<uint8_t> silhouette = silhouetteOf(light);
    for (int32_t y = 0; y < kSpriteSide; ++y) {
      for (int32_t x = 0; x < kSpriteSide; ++x) {
        // The margin is one pixel wide, diagonals included. For the pawn, (27, 16) has the sum 43
        // and would be hatched, but it touches the ink at x 26 and stays clear. Clear details
        // inside a black piece also belong to the silhouette and get no hatching. Code 0 has an
        // empty silhouette, so its whole square is hatched.
        const bool hatched = (x + y) % 4 == 3 && !within(silhouette, x, y, 1);
        EXPECT_EQ(pixel(dark, x, y), pixel(light, x, y) || hatched ? 1 : 0) << code << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
