// Writes the built-in pictures to a PPM file for looking at them: every sprite, a start position, the font.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/font.h"
#include "ui/sprites.h"

namespace {

// The game's own colours: ink on the light background.
constexpr uint32_t kInk = 0x00003F;
constexpr uint32_t kBackground = 0xEFEFEF;
constexpr uint32_t kFrame = 0x970000;

// Pixels are 0xRRGGBB values stored row by row from the top, so the point (x, y) sits at y * width
// + x and the vector must hold width * height entries.
struct Picture {
  int32_t width;
  int32_t height;
  std::vector<uint32_t> pixels;
};

// Points outside the picture are dropped, so the drawing functions need no clipping of their own.
// Without the test on x, a point just past the right edge would land at the start of the next row.
void plot(Picture& picture, int32_t x, int32_t y, uint32_t colour) {
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return;
  picture.pixels[static_cast<size_t>(y * picture.width + x)] = colour;
}

// Clear entries are painted in the background colour too, so a sprite replaces whatever was under
// it. With a side of 40, entry 85 goes to column 5 of row 2.
void drawSprite(Picture& picture, const Sprite& sprite, int32_t x, int32_t y) {
  for (int32_t j = 0; j < kSpritePixels; ++j) {
    plot(picture, x + j % kSpriteSide, y + j / kSpriteSide, sprite[static_cast<size_t>(j)] ? kInk : kBackground);
  }
}

// Only the set bits of a glyph are plotted, so the text leaves what is behind it visible. The cast
// to uint8_t keeps codes from 128 up from turning into negative values where char is signed.
void drawText(Picture& picture, int32_t x, int32_t y, const std::string& text, uint32_t colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph& glyph = glyphOf(static_cast<uint8_t>(text[i]));
    for (int32_t r = 0; r < 8; ++r) {
      for (int32_t c = 0; c < 8; ++c) {
        // The top bit is the leftmost column: a row byte of 0x81 draws columns 0 and 7.
        if (glyph[static_cast<size_t>(r)] & (0x80 >> c))
          plot(picture, x + 8 * static_cast<int32_t>(i) + c, y + r, colour);
      }
    }
  }
}

// Both corners belong to the box, so x2 and y2 are the last pixels drawn, not one past them.
void drawBox(Picture& picture, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
  for (int32_t x = x1; x <= x2; ++x) {
    plot(picture, x, y1, colour);
    plot(picture, x, y2, colour);
  }
  for (int32_t y = y1; y <= y2; ++y) {
    plot(picture, x1, y, colour);
    plot(picture, x2, y, colour);
  }
}

// The start position with white at the bottom, a8 light, as the game draws it.
void drawStartBoard(Picture& picture, int32_t x0, int32_t y0) {
  // Piece kinds by file. A kind k becomes code 2k for the top side and 2k - 1 for the bottom one,
  // so the corner pieces (4) are 8 and 7, and the pawns (1) are 2 and 1.
  const int32_t backRank[8] = {4, 2, 3, 5, 6, 3, 2, 4};
  for (int32_t s = 0; s < 64; ++s) {
    const int32_t row = s / 8, file = s % 8;
    // Rows 2 to 5 keep 0, the code of an empty square.
    int32_t code = 0;
    if (row == 0) code = backRank[file] * 2;
    if (row == 1) code = 2;
    if (row == 6) code = 1;
    if (row == 7) code = backRank[file] * 2 - 1;
    // Shade 1 is light: a8 has row 0 and file 0, sum 0, so light; a1 has row 7 and file 0, sum 7,
    // so dark.
    const int32_t shade = (row + file) % 2 == 0 ? 1 : 2;
    drawSprite(picture, builtInSprites()[static_cast<size_t>(spriteIndex(code, shade))], x0 + 40 * file, y0 + 40 * row);
  }
  // The frame runs one pixel outside the 320-pixel board, so it covers no part of a square.
  drawBox(picture, x0 - 1, y0 - 1, x0 + 320, y0 + 320, kInk);
}

Picture compose() {
  // 580 by 654 pixels. The width has room for 13 columns of sprites, two in each; sprites beyond
  // 26 would run off the right edge, where plot drops them without a word.
  Picture picture{13 * 44 + 8, 88 + 8 + 330 + 8 + 16 * 10 + 60, {}};
  picture.pixels.assign(static_cast<size_t>(picture.width * picture.height), kBackground);
  // Every sprite: the light variants on top, the dark ones under them.
  for (int32_t n = 0; n < kSpriteCount; ++n) {
    // Even numbers go on top, odd ones below: sprite 5 is in column 2 of the lower row, at (92,
    // 48).
    const int32_t x = 4 + 44 * (n / 2), y = 4 + 44 * (n % 2);
    drawSprite(picture, builtInSprites()[static_cast<size_t>(n)], x, y);
    drawBox(picture, x - 1, y - 1, x + 40, y + 40, kFrame);
  }
  drawStartBoard(picture, 5, 100);
  // The font: every code in a 16 by 16 table with room between cells, then texts at the game's spacing.
  const int32_t fontX = 340, fontY = 100;
  for (int32_t code = 0; code < 256; ++code) {
    // Building the string from a count and a character lets code 0 through, which a C string would
    // take as its end. Code 65 lands in column 1 of row 4.
    drawText(picture, fontX + 10 * (code % 16), fontY + 10 * (code / 16), std::string(1, static_cast<char>(code)),
             kInk);
  }
  const int32_t textY = 100 + 330;
  drawText(picture, 5, textY, "ESCHEC ET MAT  PARTIE REMISE  PAT  ESCHEC", kFrame);
  // A hex escape swallows all the hex digits that follow it, so each one here must be ended by a
  // space, a backslash or the closing quote.
  drawText(picture, 5, textY + 12, "abcdefgh 12345678 n au to \x01\x01\x01 \x02\x02\x02 \x1A \xDB\xFE", kInk);
  drawText(picture, 5, textY + 24, "The quick brown fox jumps over the lazy dog.", kInk);
  drawText(picture, 5, textY + 36, "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG!", kInk);
  drawText(picture, 5, textY + 48, "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", kInk);
  drawText(picture, 5, textY + 60, "quirval-cli perft 5; e2e4 g1f3 {jury} [pqg]", kInk);
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: art_preview OUT.ppm [scale]\n");
    return 2;
  }
  // atoi gives 0 for text that does not begin with a number, which the range test then turns away.
  const int32_t scale = argc > 2 ? std::atoi(argv[2]) : 1;
  if (scale < 1 || scale > 16) {
    std::fprintf(stderr, "art_preview: the scale is a whole number from 1 to 16\n");
    return 2;
  }
  const Picture picture = compose();
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "art_preview: cannot write %s\n", argv[1]);
    return 1;
  }
  std::fprintf(out, "P6\n%d %d\n255\n", picture.width * scale, picture.height * scale);
  // One output row, filled once for each picture row and written scale times, which makes each
  // pixel a square.
  std::vector<unsigned char> line(static_cast<size_t>(picture.width * scale * 3));
  for (int32_t y = 0; y < picture.height; ++y) {
    for (int32_t x = 0; x < picture.width; ++x) {
      const uint32_t colour = picture.pixels[static_cast<size_t>(y * picture.width + x)];
      for (int32_t k = 0; k < scale; ++k) {
        // At scale 3, the middle copy (k = 1) of pixel 2 is output pixel 7, so its three bytes
        // start at 21.
        const size_t at = static_cast<size_t>((x * scale + k) * 3);
        line[at] = static_cast<unsigned char>(colour >> 16);
        line[at + 1] = static_cast<unsigned char>(colour >> 8);
        line[at + 2] = static_cast<unsigned char>(colour);
      }
    }
    for (int32_t k = 0; k < scale; ++k) std::fwrite(line.data(), 1, line.size(), out);
  }
  const bool written = std::fclose(out) == 0;
  if (!written) std::fprintf(stderr, "art_preview: writing %s failed\n", argv[1]);
  return written ? 0 : 1;
}
