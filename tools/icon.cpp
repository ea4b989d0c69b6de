#include "tools/icon.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "ui/canvas.h"
#include "ui/sprites.h"

namespace {

constexpr std::array<uint32_t, 256> crcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = crcTable();

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char (&type)[5], std::span<const uint8_t> data) {
  putBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and the data, not the length.
  putBigEndian(out, crc32(std::span<const uint8_t>(out).subspan(typeAt)));
}

void putColour(std::vector<uint8_t>& out, uint32_t argb) {
  out.push_back(static_cast<uint8_t>(argb >> 16));
  out.push_back(static_cast<uint8_t>(argb >> 8));
  out.push_back(static_cast<uint8_t>(argb));
  out.push_back(static_cast<uint8_t>(argb >> 24));
}

}  // namespace

uint32_t crc32(std::span<const uint8_t> bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t adler32(std::span<const uint8_t> bytes) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : bytes) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::vector<uint8_t> zlibStored(std::span<const uint8_t> bytes) {
  constexpr size_t kBlockMax = 65535;
  // Deflate with a 32K window, no dictionary, the fastest level; 0x7801 is a multiple of 31.
  std::vector<uint8_t> out = {0x78, 0x01};
  size_t at = 0;
  do {
    const size_t length = std::min(kBlockMax, bytes.size() - at);
    const bool last = at + length == bytes.size();
    out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00: stored; the rest of the byte is padding
    const auto len = static_cast<uint16_t>(length);
    const auto nlen = static_cast<uint16_t>(~len);
    out.push_back(static_cast<uint8_t>(len));
    out.push_back(static_cast<uint8_t>(len >> 8));
    out.push_back(static_cast<uint8_t>(nlen));
    out.push_back(static_cast<uint8_t>(nlen >> 8));
    out.insert(out.end(), bytes.begin() + static_cast<ptrdiff_t>(at),
               bytes.begin() + static_cast<ptrdiff_t>(at + length));
    at += length;
  } while (at < bytes.size());
  putBigEndian(out, adler32(bytes));
  return out;
}

std::vector<uint8_t> encodePng(int32_t width, int32_t height, std::span<const uint8_t> rgba) {
  if (width <= 0 || height <= 0) return {};
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  if (rgba.size() != rowBytes * static_cast<size_t>(height)) return {};

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  putBigEndian(header, static_cast<uint32_t>(width));
  putBigEndian(header, static_cast<uint32_t>(height));
  // Bit depth 8, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  putChunk(png, "IHDR", header);

  // Every row starts with its filter type, 0 (none).
  std::vector<uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgba.begin() + static_cast<ptrdiff_t>(y * rowBytes),
               rgba.begin() + static_cast<ptrdiff_t>((y + 1) * rowBytes));
  }
  putChunk(png, "IDAT", zlibStored(raw));
  putChunk(png, "IEND", {});
  return png;
}

std::vector<uint8_t> iconPixels(int32_t size) {
  if (size < kIconMinSize || size > kIconMaxSize) return {};
  const Sprite& king = builtInSprites()[static_cast<size_t>(spriteIndex(12, 1))];
  const int32_t scale = size / kSpriteSide;
  const int32_t margin = (size - scale * kSpriteSide) / 2;
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (int32_t y = 0; y < size; ++y) {
    for (int32_t x = 0; x < size; ++x) {
      const int32_t sx = (x - margin) / scale, sy = (y - margin) / scale;
      if (x < margin || y < margin || sx >= kSpriteSide || sy >= kSpriteSide) {
        putColour(pixels, 0x00000000);
      } else {
        putColour(pixels, king[static_cast<size_t>(sy * kSpriteSide + sx)] ? inkColour : backgroundColour);
      }
    }
  }
  return pixels;
}
