/*
 * Takes the icon writers' output apart again and compares it with the king sprite the icons are
 * drawn from. PNG bytes go through a small chunk reader and zlib, ICO bytes through their
 * directory back to the PNGs they were built from, and the SVG path through a parser that repaints
 * its rectangles on a 40 by 40 grid. The pixel buffers are checked before encoding, against
 * expectations computed here from scale and margin, or from ink shares where the icon is smaller
 * than the sprite. Refused input shows as an empty result throughout. The helpers index without
 * bounds checks, so the tests assert sizes before they call them.
 */
#include "tools/icon.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/canvas.h"
#include "ui/sprites.h"

namespace {

// PNG stores its numbers most significant byte first. Each byte is widened before its shift, since
// a byte of 0x80 or more shifted by 24 would not fit a signed int. The caller makes sure that at +
// 3 is inside the vector.
uint32_t bigEndianAt(const std::vector<uint8_t>& bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

// One PNG chunk without its length and CRC: the four type letters and the payload, which may be
// empty.
struct Chunk {
  std::string type;
  std::vector<uint8_t> data;
};

// Splits a PNG into its chunks, checking the signature and every chunk's CRC.
std::vector<Chunk> chunksOf(const std::vector<uint8_t>& png) {
  std::vector<Chunk> chunks;
  const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(png.size() >= 8 && std::equal(signature.begin(), signature.end(), png.begin()));
  size_t at = 8;
  // A chunk takes 12 bytes besides its data: 4 of length, 4 of type and 4 of CRC. With fewer left
  // there is no further chunk to read.
  while (at + 12 <= png.size()) {
    const uint32_t length = bigEndianAt(png, at);
    // A length that runs past the end stops the walk before anything is copied; at then stays
    // short of the size and the check after the loop reports it.
    if (at + 12 + length > png.size()) break;
    const auto begin = png.begin() + static_cast<ptrdiff_t>(at + 4);
    // The CRC covers the type and the data but not the length field, so these two are copied out
    // together.
    const std::vector<uint8_t> typeAndData(begin, begin + 4 + length);
    EXPECT_EQ(bigEndianAt(png, at + 8 + length), crc32(0L, typeAndData.data(), static_cast<uInt>(typeAndData.size())))
        << "CRC of chunk " << chunks.size();
    chunks.push_back({std::string(begin, begin + 4), std::vector<uint8_t>(begin + 4, begin + 4 + length)});
    at += 12 + length;
  }
  EXPECT_EQ(at, png.size()) << "the file ends with a whole chunk";
  return chunks;
}

// Inflates a zlib stream and cuts the result to the size it really had. The spare byte lets a
// stream that is one byte too long come back as expectedSize + 1, so that the caller's comparison
// shows it; a longer one makes uncompress fail.
std::vector<uint8_t> inflated(const std::vector<uint8_t>& stream, size_t expectedSize) {
  std::vector<uint8_t> out(expectedSize + 1);
  uLongf size = static_cast<uLongf>(out.size());
  EXPECT_EQ(uncompress(out.data(), &size, stream.data(), static_cast<uLong>(stream.size())), Z_OK);
  out.resize(size);
  return out;
}

// The reference for the picture tests: 40 by 40 elements in rows, 1 for ink and 0 for the light
// square. Sums over it count ink pixels, so they depend on these two values.
const Sprite& king() { return builtInSprites()[static_cast<size_t>(spriteIndex(12, 1))]; }

// Packs the four bytes, stored as red, green, blue, alpha, into 0xAARRGGBB, the layout of the
// colour constants they are compared with. Bytes 10 20 30 FF in hex become 0xFF102030.
uint32_t argbAt(const std::vector<uint8_t>& pixels, int32_t size, int32_t x, int32_t y) {
  const uint8_t* p = &pixels[static_cast<size_t>((y * size + x) * 4)];
  return (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

// The share of ink in a pixel of a reduced icon, 0 for the background, 1 for the ink, read from the
// red channel (whose range is the widest).
double inkShare(uint32_t argb) {
  // With the colours the SVG test expects, red runs from 239 for the background to 0 for ink. A
  // pixel with one quarter ink has red 179, which gives 60 / 239, about 0.251.
  const double light = (backgroundColour >> 16) & 0xFF, dark = (inkColour >> 16) & 0xFF;
  return (light - ((argb >> 16) & 0xFF)) / (light - dark);
}

// How many pixels differ from the king scaled by scale with margin around it: ink or light square
// inside the scaled sprite, outside elsewhere.
int32_t pixelsOffTheKing(const std::vector<uint8_t>& pixels, int32_t size, int32_t scale, int32_t margin,
                         uint32_t outside) {
  int32_t wrong = 0;
  for (int32_t y = 0; y < size; ++y) {
    for (int32_t x = 0; x < size; ++x) {
      const int32_t sx = x - margin, sy = y - margin;
      uint32_t expected = outside;
      // Whole division maps each block of scale by scale pixels to one sprite pixel: with scale 2
      // and margin 8, x = 11 gives sx = 3 and column 1. Negatives must be ruled out first, because
      // -1 / 2 is 0 and would take a margin pixel for column 0.
      if (sx >= 0 && sy >= 0 && sx < 40 * scale && sy < 40 * scale)
        expected = king()[static_cast<size_t>(sy / scale * 40 + sx / scale)] ? inkColour : backgroundColour;
      wrong += argbAt(pixels, size, x, y) != expected;
    }
  }
  return wrong;
}

// Whether every corner of every ink pixel of the king at scale, margin lies within the circle of
// radius 0.4 size about the centre of a size by size icon.
bool inkInsideSafeZone(int32_t size, int32_t scale, int32_t margin) {
  const double centre = size / 2.0, radius = 0.4 * size;
  for (int32_t at = 0; at < kSpritePixels; ++at) {
    if (!king()[static_cast<size_t>(at)]) continue;
    for (int32_t corner = 0; corner < 4; ++corner) {
      // corner % 2 picks the left or right edge and corner / 2 the top or bottom one. At scale 3
      // and margin 36, the right edge of column 1 is at 36 + 2 * 3 = 42.
      const double x = margin + (at % 40 + corner % 2) * scale, y = margin + (at / 40 + corner / 2) * scale;
      // The small allowance keeps rounding from rejecting a corner that lies exactly on the
      // circle.
      if (std::hypot(x - centre, y - centre) > radius + 1e-9) return false;
    }
  }
  return true;
}

TEST(IconPng, ChunksHeaderAndRowsOfASmallPicture) {
  // 3 by 2 pixels, each byte distinct, so that a swapped channel or row shows.
  std::vector<uint8_t> rgba(3 * 2 * 4);
  // The bytes run from 10 to 33, so none can be mistaken for the zero that starts a row.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(10 + i);
  const std::vector<Chunk> chunks = chunksOf(encodePng(3, 2, rgba));
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[1].type, "IDAT");
  EXPECT_EQ(chunks[2].type, "IEND");
  EXPECT_TRUE(chunks[2].data.empty());
  // Width 3 and height 2 in four bytes each, then 8 bits a channel, colour type 6 (RGBA), and
  // zeros for compression, filter method and no interlacing.
  EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0}));
  // Before compression each PNG row starts with a filter byte, here 0 for unfiltered, followed by
  // 3 * 4 = 12 bytes of pixels.
  std::vector<uint8_t> rows = {0};
  rows.insert(rows.end(), rgba.begin(), rgba.begin() + 12);
  rows.push_back(0);
  rows.insert(rows.end(), rgba.begin() + 12, rgba.end());
  EXPECT_EQ(inflated(chunks[1].data, rows.size()), rows);
}

TEST(IconPng, TheIconsAreCompressed) {
  // Stored uncompressed, the 256 px icon takes 263 KB; its flat colours deflate to about 1 KB.
  for (int32_t size : {16, 48, 256, 1024}) {
    const std::vector<uint8_t> png = encodePng(size, size, iconPixels(size));
    const std::vector<Chunk> chunks = chunksOf(png);
    ASSERT_EQ(chunks.size(), 3u) << size;
    const size_t raw = static_cast<size_t>(size) * (static_cast<size_t>(size) * 4 + 1);
    EXPECT_EQ(inflated(chunks[1].data, raw).size(), raw) << size;
    // The fixed part leaves room for headers and small pictures, where little can be saved: 16 px
    // may take 610 bytes of its raw 1040, while 256 px may take 3224 of 262400.
    EXPECT_LT(png.size(), size_t{600} + raw / 100) << size;
  }
}

TEST(IconPng, RefusesPixelsThatDoNotMatchTheSize) {
  // No bytes is the right amount for zero width, so this is refused for the size itself. The cases
  // below miss the 16 bytes of a 2 by 2 picture by one either way.
  EXPECT_TRUE(encodePng(0, 1, {}).empty());
  EXPECT_TRUE(encodePng(2, 2, std::vector<uint8_t>(15)).empty());
  EXPECT_TRUE(encodePng(2, 2, std::vector<uint8_t>(17)).empty());
  EXPECT_FALSE(encodePng(2, 2, std::vector<uint8_t>(16)).empty());
}

TEST(IconPicture, TheKingScaledByWholeFactorsAndCentred) {
  struct Case {
    int32_t size;
    int32_t scale;
    int32_t margin;
  };
  // The scale is the largest whole number of 40 px kings that fits and the margin is half the
  // rest: 128 gives 3, and (128 - 120) / 2 = 4.
  for (const Case& c : {Case{40, 1, 0}, Case{48, 1, 4}, Case{64, 1, 12}, Case{96, 2, 8}, Case{128, 3, 4},
                        Case{256, 6, 8}}) {
    const std::vector<uint8_t> pixels = iconPixels(c.size);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(c.size * c.size * 4)) << c.size;
    EXPECT_EQ(pixelsOffTheKing(pixels, c.size, c.scale, c.margin, 0x00000000), 0)  // transparent margin
        << "pixels off in the " << c.size << " icon";
  }
}

TEST(IconMaskable, FullBleedWithTheLargestKingInsideTheSafeZone) {
  struct Case {
    int32_t size;
    int32_t scale;
    int32_t margin;
  };
  // At 192 px the king at 4x would reach 0.04 px past the circle; at 49 px the half pixel it sits
  // off centre pushes it out at 1x.
  for (const Case& c : {Case{kMaskableIconMinSize, 1, 5}, Case{51, 1, 5}, Case{96, 1, 28}, Case{192, 3, 36},
                        Case{512, 10, 56}, Case{1024, 21, 92}}) {
    const std::vector<uint8_t> pixels = maskableIconPixels(c.size);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(c.size * c.size * 4)) << c.size;
    EXPECT_EQ(pixelsOffTheKing(pixels, c.size, c.scale, c.margin, backgroundColour), 0)  // opaque, full bleed
        << "pixels off in the " << c.size << " maskable icon";
    EXPECT_TRUE(inkInsideSafeZone(c.size, c.scale, c.margin)) << c.size;
    const int32_t larger = c.scale + 1;
    EXPECT_FALSE(inkInsideSafeZone(c.size, larger, (c.size - 40 * larger) / 2)) << c.size << " could take " << larger;
  }
}

TEST(IconMaskable, SizesWithoutRoomForTheKing) {
  for (int32_t size : {kMaskableIconMinSize - 1, 40, 16, 0, -80, kIconMaxSize + 1})
    EXPECT_TRUE(maskableIconPixels(size).empty()) << size;
}

uint32_t littleEndianAt(const std::vector<uint8_t>& bytes, size_t at, int32_t count) {
  uint32_t value = 0;
  for (int32_t k = count - 1; k >= 0; --k) value = value << 8 | bytes[at + static_cast<size_t>(k)];
  return value;
}

TEST(IconIco, DirectoryPointsAtEachPngWholeAndInOrder) {
  std::vector<IcoImage> images;
  for (int32_t side : {16, 32, 48, 256}) images.push_back({side, encodePng(side, side, iconPixels(side))});
  const std::vector<uint8_t> ico = encodeIco(images);
  ASSERT_GE(ico.size(), size_t{6 + 16 * 4});
  EXPECT_EQ(littleEndianAt(ico, 0, 2), 0u) << "reserved";
  EXPECT_EQ(littleEndianAt(ico, 2, 2), 1u) << "type: icon";
  ASSERT_EQ(littleEndianAt(ico, 4, 2), 4u) << "count";
  size_t expectedOffset = 6 + 16 * 4;
  for (size_t k = 0; k < images.size(); ++k) {
    const size_t entry = 6 + 16 * k;
    const uint32_t side = images[k].side == 256 ? 0 : static_cast<uint32_t>(images[k].side);
    EXPECT_EQ(ico[entry], side) << "width of " << images[k].side;
    EXPECT_EQ(ico[entry + 1], side) << "height of " << images[k].side;
    EXPECT_EQ(littleEndianAt(ico, entry + 2, 2), 0u) << "no palette, reserved 0";
    EXPECT_EQ(littleEndianAt(ico, entry + 4, 2), 1u) << "planes";
    EXPECT_EQ(littleEndianAt(ico, entry + 6, 2), 32u) << "bits a pixel";
    const uint32_t bytes = littleEndianAt(ico, entry + 8, 4), offset = littleEndianAt(ico, entry + 12, 4);
    EXPECT_EQ(offset, expectedOffset) << images[k].side;
    ASSERT_EQ(bytes, images[k].png.size()) << images[k].side;
    ASSERT_LE(size_t{offset} + bytes, ico.size());
    const std::vector<uint8_t> png(ico.begin() + offset, ico.begin() + offset + bytes);
    EXPECT_EQ(png, images[k].png) << images[k].side;
    const std::vector<Chunk> chunks = chunksOf(png);
    ASSERT_FALSE(chunks.empty());
    EXPECT_EQ(bigEndianAt(chunks[0].data, 0), static_cast<uint32_t>(images[k].side)) << "the PNG's own width";
    expectedOffset += bytes;
  }
  EXPECT_EQ(expectedOffset, ico.size()) << "nothing after the last picture";
}

TEST(IconIco, RefusesWhatOneByteCannotSayOrNothing) {
  const std::vector<uint8_t> png = encodePng(16, 16, iconPixels(16));
  using Images = std::vector<IcoImage>;
  const std::vector<Images> refused = {Images{}, Images{{0, png}}, Images{{257, png}}, Images{{16, png}, {32, {}}},
                                       Images(256, IcoImage{16, png})};
  for (const Images& images : refused) EXPECT_TRUE(encodeIco(images).empty()) << images.size();
  EXPECT_FALSE(encodeIco(std::vector<IcoImage>(255, IcoImage{16, png})).empty());
}

TEST(IconPicture, SmallSizesAverageTheSpritePixelsTheyCover) {
  // At 20 px every pixel covers exactly two by two sprite pixels: a quarter of the way per ink pixel.
  const std::vector<uint8_t> half = iconPixels(20);
  ASSERT_EQ(half.size(), size_t{20 * 20 * 4});
  for (int32_t y = 0; y < 20; ++y) {
    for (int32_t x = 0; x < 20; ++x) {
      int32_t ink = 0;
      for (int32_t k = 0; k < 4; ++k) ink += king()[static_cast<size_t>((2 * y + k / 2) * 40 + 2 * x + k % 2)];
      EXPECT_NEAR(inkShare(argbAt(half, 20, x, y)), ink / 4.0, 0.005) << x << "," << y;
    }
  }
  // At every size below 40 the icon is opaque, each channel lies between background and ink, the
  // top left corner (no ink near it) is the background and the ink in all is the sprite's.
  double spriteInk = 0;
  for (uint8_t pixel : king()) spriteInk += pixel;
  spriteInk /= kSpritePixels;
  for (int32_t size = kIconMinSize; size < 40; ++size) {
    const std::vector<uint8_t> pixels = iconPixels(size);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(size * size * 4)) << size;
    EXPECT_EQ(argbAt(pixels, size, 0, 0), backgroundColour) << size;
    double ink = 0;
    for (int32_t at = 0; at < size * size; ++at) {
      const uint32_t argb = argbAt(pixels, size, at % size, at / size);
      ASSERT_EQ(argb >> 24, 0xFFu) << size;
      for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t low = std::min((backgroundColour >> shift) & 0xFF, (inkColour >> shift) & 0xFF);
        const uint32_t high = std::max((backgroundColour >> shift) & 0xFF, (inkColour >> shift) & 0xFF);
        ASSERT_TRUE(((argb >> shift) & 0xFF) >= low && ((argb >> shift) & 0xFF) <= high) << size << " at " << at;
      }
      ink += inkShare(argb);
    }
    EXPECT_NEAR(ink / (size * size), spriteInk, 0.005) << size;
  }
}

TEST(IconPicture, SizesOutsideTheRange) {
  EXPECT_TRUE(iconPixels(kIconMinSize - 1).empty());
  EXPECT_TRUE(iconPixels(0).empty());
  EXPECT_TRUE(iconPixels(kIconMaxSize + 1).empty());
}

// Reads "M<x> <y>h<w>v<h>h-<w>z" at text[at], moving at past it; false when something else is there.
bool readRect(const std::string& text, size_t& at, int32_t (&values)[5]) {
  const char* shape = "M hvh-z";
  int32_t k = 0;
  for (const char* c = shape; *c != '\0'; ++c) {
    if (at >= text.size() || text[at] != *c) return false;
    ++at;
    if (*c == 'z') break;
    if (c[1] == '-') continue;
    size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == at) return false;
    values[k++] = std::atoi(text.substr(at, end - at).c_str());
    at = end;
  }
  return k == 5;
}

TEST(IconSvg, RectanglesCoverExactlyTheKingsInk) {
  const std::string svg = iconSvg();
  EXPECT_NE(svg.find("viewBox=\"-4 -4 48 48\""), std::string::npos);
  EXPECT_NE(svg.find("shape-rendering=\"crispEdges\""), std::string::npos);
  EXPECT_NE(svg.find("<path fill=\"#efefef\" d=\"M0 0h40v40h-40z\"/>"), std::string::npos) << "the light square";
  const std::string inkStart = "<path fill=\"#00003f\" d=\"";
  const size_t begin = svg.find(inkStart);
  ASSERT_NE(begin, std::string::npos) << svg;
  const size_t end = svg.find("\"/>", begin + inkStart.size());
  ASSERT_NE(end, std::string::npos) << svg;
  const std::string d = svg.substr(begin + inkStart.size(), end - begin - inkStart.size());

  // Paint every rectangle of the path and count how often each pixel is covered.
  std::vector<int32_t> covered(kSpritePixels, 0);
  size_t rects = 0, at = 0;
  while (at < d.size()) {
    int32_t v[5] = {};
    ASSERT_TRUE(readRect(d, at, v)) << "only closed rectangles in the path, at " << at << ": " << d;
    const int32_t x = v[0], y = v[1], w = v[2], h = v[3];
    EXPECT_EQ(v[4], w) << "the rectangle closes";
    ASSERT_TRUE(w > 0 && h > 0 && x + w <= 40 && y + h <= 40) << x << " " << y << " " << w << " " << h;
    for (int32_t row = y; row < y + h; ++row) {
      for (int32_t col = x; col < x + w; ++col) ++covered[static_cast<size_t>(row * 40 + col)];
    }
    ++rects;
  }
  int32_t inkPixels = 0, wrong = 0;
  for (size_t i = 0; i < covered.size(); ++i) {
    inkPixels += king()[i];
    wrong += covered[i] != king()[i];
  }
  EXPECT_EQ(wrong, 0) << "pixels covered other than once per ink pixel";
  EXPECT_LT(rects * 4, static_cast<size_t>(inkPixels)) << "runs of pixels are merged";
}

}  // namespace
