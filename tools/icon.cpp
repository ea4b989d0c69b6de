#include "tools/icon.h"

#include <zlib.h>

#include <cstddef>
#include <cstdio>

#include "ui/canvas.h"
#include "ui/sprites.h"

namespace {

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char (&type)[5], std::span<const uint8_t> data) {
  putBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and the data, not the length.
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  putBigEndian(out, static_cast<uint32_t>(crc));
}

void putColour(std::vector<uint8_t>& out, uint32_t argb) {
  out.push_back(static_cast<uint8_t>(argb >> 16));
  out.push_back(static_cast<uint8_t>(argb >> 8));
  out.push_back(static_cast<uint8_t>(argb));
  out.push_back(static_cast<uint8_t>(argb >> 24));
}

const Sprite& king() { return builtInSprites()[static_cast<size_t>(spriteIndex(12, 1))]; }

bool inkAt(int32_t x, int32_t y) { return king()[static_cast<size_t>(y * kSpriteSide + x)] != 0; }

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
      if (inkAt(sx, sy)) ink += dy * overlap(sx * size, (sx + 1) * size, x * kSpriteSide, (x + 1) * kSpriteSide);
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
        putColour(pixels, inkAt(sx, sy) ? inkColour : backgroundColour);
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
      if (!inkAt(sx, sy)) continue;
      for (int32_t corner = 0; corner < 4; ++corner) {
        const int64_t dx = 2 * (margin + (sx + corner % 2) * int64_t{scale}) - size;
        const int64_t dy = 2 * (margin + (sy + corner / 2) * int64_t{scale}) - size;
        if (25 * (dx * dx + dy * dy) > limit) return false;
      }
    }
  }
  return true;
}

void putLittleEndian(std::vector<uint8_t>& out, uint32_t value, int32_t bytes) {
  for (int32_t k = 0; k < bytes; ++k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
}

}  // namespace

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

  // Every row starts with its filter type, 0 (none): the pictures are flat colours whose repeats
  // deflate finds without a filter's help.
  std::vector<uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgba.begin() + static_cast<ptrdiff_t>(y * rowBytes),
               rgba.begin() + static_cast<ptrdiff_t>((y + 1) * rowBytes));
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  packed.resize(packedSize);
  putChunk(png, "IDAT", packed);
  putChunk(png, "IEND", {});
  return png;
}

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

std::vector<uint8_t> encodeIco(std::span<const IcoImage> images) {
  if (images.empty() || images.size() > 255) return {};
  constexpr size_t kHeaderBytes = 6, kEntryBytes = 16;
  std::vector<uint8_t> ico;
  // Reserved, type 1 (icon), the count; all little-endian.
  putLittleEndian(ico, 0, 2);
  putLittleEndian(ico, 1, 2);
  putLittleEndian(ico, static_cast<uint32_t>(images.size()), 2);
  size_t offset = kHeaderBytes + kEntryBytes * images.size();
  for (const IcoImage& image : images) {
    if (image.side < 1 || image.side > 256 || image.png.empty()) return {};
    // Width and height in one byte each, 0 standing for 256; no palette; one plane of 32 bits.
    const auto side = static_cast<uint32_t>(image.side % 256);
    ico.insert(ico.end(), {static_cast<uint8_t>(side), static_cast<uint8_t>(side), 0, 0});
    putLittleEndian(ico, 1, 2);
    putLittleEndian(ico, 32, 2);
    putLittleEndian(ico, static_cast<uint32_t>(image.png.size()), 4);
    putLittleEndian(ico, static_cast<uint32_t>(offset), 4);
    offset += image.png.size();
  }
  for (const IcoImage& image : images) ico.insert(ico.end(), image.png.begin(), image.png.end());
  return ico;
}

std::string iconSvg() {
  // Runs of ink in each row; a run that the row below repeats exactly grows downwards instead of
  // starting a rectangle of its own.
  struct Rect {
    int32_t x, y, width, height;
  };
  std::vector<Rect> rects;
  std::vector<size_t> open;  // rectangles that reach the previous row
  for (int32_t y = 0; y < kSpriteSide; ++y) {
    std::vector<size_t> reaching;
    for (int32_t x = 0; x < kSpriteSide;) {
      if (!inkAt(x, y)) {
        ++x;
        continue;
      }
      int32_t end = x;
      while (end < kSpriteSide && inkAt(end, y)) ++end;
      size_t grown = rects.size();
      for (size_t r : open) {
        if (rects[r].x == x && rects[r].width == end - x) grown = r;
      }
      if (grown == rects.size()) {
        rects.push_back({x, y, end - x, 1});
      } else {
        ++rects[grown].height;
      }
      reaching.push_back(grown);
      x = end;
    }
    open = reaching;
  }

  auto rgb = [](uint32_t argb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", argb & 0xFFFFFFu);
    return std::string(text);
  };
  std::string path;
  for (const Rect& r : rects) {
    path += 'M' + std::to_string(r.x) + ' ' + std::to_string(r.y) + 'h' + std::to_string(r.width) + 'v' +
            std::to_string(r.height) + 'h' + std::to_string(-r.width) + 'z';
  }
  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"-4 -4 48 48\" "
         "shape-rendering=\"crispEdges\">\n";
  svg += "<title>Quirval</title>\n";
  svg += "<path fill=\"" + rgb(backgroundColour) + "\" d=\"M0 0h40v40h-40z\"/>\n";
  svg += "<path fill=\"" + rgb(inkColour) + "\" d=\"" + path + "\"/>\n";
  svg += "</svg>\n";
  return svg;
}

bool writeFileBytes(const char* tool, const char* path, std::span<const uint8_t> bytes) {
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "%s: cannot write %s\n", tool, path);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "%s: writing %s failed\n", tool, path);
    std::remove(path);
    return false;
  }
  return true;
}
