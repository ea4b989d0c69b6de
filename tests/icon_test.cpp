#include "tools/icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/canvas.h"
#include "ui/sprites.h"

namespace {

std::vector<uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

uint32_t bigEndianAt(const std::vector<uint8_t>& bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

// Reads back a zlib stream made of stored blocks, checking every field on the way.
std::vector<uint8_t> inflateStored(const std::vector<uint8_t>& stream) {
  std::vector<uint8_t> out;
  EXPECT_GE(stream.size(), 6u);
  if (stream.size() < 6) return out;
  EXPECT_EQ(stream[0] & 0x0F, 8) << "compression method deflate";
  EXPECT_EQ((stream[0] * 256 + stream[1]) % 31, 0) << "header check bits";
  EXPECT_EQ(stream[1] & 0x20, 0) << "no preset dictionary";
  size_t at = 2;
  bool last = false;
  while (!last) {
    if (at + 5 > stream.size()) {
      ADD_FAILURE() << "stream ends inside a block header at " << at;
      return out;
    }
    last = stream[at] & 1;
    EXPECT_EQ((stream[at] >> 1) & 3, 0) << "stored block at " << at;
    const uint32_t len = stream[at + 1] | (stream[at + 2] << 8);
    const uint32_t nlen = stream[at + 3] | (stream[at + 4] << 8);
    EXPECT_EQ(len ^ 0xFFFFu, nlen) << "NLEN at " << at;
    at += 5;
    if (at + len > stream.size()) {
      ADD_FAILURE() << "block at " << at << " runs past the stream";
      return out;
    }
    out.insert(out.end(), stream.begin() + static_cast<ptrdiff_t>(at),
               stream.begin() + static_cast<ptrdiff_t>(at + len));
    at += len;
  }
  EXPECT_EQ(stream.size(), at + 4) << "only the Adler-32 follows the last block";
  if (stream.size() == at + 4) {
    EXPECT_EQ(bigEndianAt(stream, at), adler32(out));
  }
  return out;
}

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
  while (at + 12 <= png.size()) {
    const uint32_t length = bigEndianAt(png, at);
    if (at + 12 + length > png.size()) break;
    const auto begin = png.begin() + static_cast<ptrdiff_t>(at + 4);
    const std::vector<uint8_t> typeAndData(begin, begin + 4 + length);
    EXPECT_EQ(bigEndianAt(png, at + 8 + length), crc32(typeAndData)) << "CRC of chunk " << chunks.size();
    chunks.push_back({std::string(begin, begin + 4), std::vector<uint8_t>(begin + 4, begin + 4 + length)});
    at += 12 + length;
  }
  EXPECT_EQ(at, png.size()) << "the file ends with a whole chunk";
  return chunks;
}

TEST(IconChecksums, KnownValues) {
  struct Case {
    std::string_view text;
    uint32_t crc;
    uint32_t adler;
  };
  const Case cases[] = {
      {"", 0x00000000u, 0x00000001u},
      {"123456789", 0xCBF43926u, 0x091E01DEu},
      {"Wikipedia", 0xADAAC02Eu, 0x11E60398u},
      {"IEND", 0xAE426082u, 0x02D70121u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(crc32(bytesOf(c.text)), c.crc) << c.text;
    EXPECT_EQ(adler32(bytesOf(c.text)), c.adler) << c.text;
  }
  // The sums wrap modulo 65521 on long inputs: 100000 bytes of 0xFF.
  EXPECT_EQ(adler32(std::vector<uint8_t>(100000, 0xFF)), 0x149A302Cu);
}

TEST(IconZlib, StoredBlocksHoldTheBytesWhateverTheirLength) {
  // Around the 65535-byte limit of a stored block, and several blocks.
  for (size_t length : {size_t{0}, size_t{1}, size_t{65534}, size_t{65535}, size_t{65536}, size_t{200000}}) {
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    const std::vector<uint8_t> stream = zlibStored(bytes);
    EXPECT_EQ(stream.size(), 2 + 5 * std::max<size_t>(1, (length + 65534) / 65535) + length + 4) << length;
    EXPECT_EQ(inflateStored(stream), bytes) << length;
  }
}

TEST(IconPng, ChunksHeaderAndRowsOfASmallPicture) {
  // 3 by 2 pixels, each byte distinct, so that a swapped channel or row shows.
  std::vector<uint8_t> rgba(3 * 2 * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(10 + i);
  const std::vector<Chunk> chunks = chunksOf(encodePng(3, 2, rgba));
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[1].type, "IDAT");
  EXPECT_EQ(chunks[2].type, "IEND");
  EXPECT_TRUE(chunks[2].data.empty());
  EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0}));
  std::vector<uint8_t> rows = {0};
  rows.insert(rows.end(), rgba.begin(), rgba.begin() + 12);
  rows.push_back(0);
  rows.insert(rows.end(), rgba.begin() + 12, rgba.end());
  EXPECT_EQ(inflateStored(chunks[1].data), rows);
}

TEST(IconPng, RefusesPixelsThatDoNotMatchTheSize) {
  EXPECT_TRUE(encodePng(0, 1, {}).empty());
  EXPECT_TRUE(encodePng(2, 2, std::vector<uint8_t>(15)).empty());
  EXPECT_TRUE(encodePng(2, 2, std::vector<uint8_t>(17)).empty());
  EXPECT_FALSE(encodePng(2, 2, std::vector<uint8_t>(16)).empty());
}

TEST(IconPicture, TheKingScaledByWholeFactorsAndCentred) {
  const Sprite& king = builtInSprites()[static_cast<size_t>(spriteIndex(12, 1))];
  struct Case {
    int32_t size;
    int32_t scale;
    int32_t margin;
  };
  for (const Case& c : {Case{40, 1, 0}, Case{48, 1, 4}, Case{96, 2, 8}, Case{128, 3, 4}, Case{256, 6, 8}}) {
    const std::vector<uint8_t> pixels = iconPixels(c.size);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(c.size * c.size * 4)) << c.size;
    int32_t wrong = 0;
    for (int32_t y = 0; y < c.size; ++y) {
      for (int32_t x = 0; x < c.size; ++x) {
        const int32_t sx = x - c.margin, sy = y - c.margin;
        const bool inside = sx >= 0 && sy >= 0 && sx < 40 * c.scale && sy < 40 * c.scale;
        uint32_t expected = 0;  // transparent margin
        if (inside)
          expected = king[static_cast<size_t>(sy / c.scale * 40 + sx / c.scale)] ? inkColour : backgroundColour;
        const uint8_t* p = &pixels[static_cast<size_t>((y * c.size + x) * 4)];
        const uint32_t argb = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        wrong += argb != expected;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels off in the " << c.size << " icon";
  }
}

TEST(IconPicture, SizesTheSpriteCannotFill) {
  EXPECT_TRUE(iconPixels(39).empty());
  EXPECT_TRUE(iconPixels(0).empty());
  EXPECT_TRUE(iconPixels(kIconMaxSize + 1).empty());
}

}  // namespace
