/*
 * Builds PNG, ICO and SVG files in memory and writes finished bytes to disk. Pixels become a PNG
 * in encodePng, encodeIco can wrap several such PNGs behind a directory, and writeFileBytes stores
 * whatever bytes it is handed. The two encoders report failure by returning an empty vector, so
 * callers test for that before writing. The SVG takes its own route: it asks for the icon's ink
 * pixel by pixel and merges it into rectangles. Nothing is remembered between calls.
 */
#include "tools/icon.h"

#include <zlib.h>

#include <cstddef>
#include <cstdio>

#include "ui/canvas.h"
#include "ui/sprites.h"

namespace {

// Appends four bytes, highest first, the order PNG uses for its numbers: 580 becomes 00 00 02 44.
void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The array reference of five accepts a four-letter literal with its closing zero and refuses
// other lengths at compile time; the zero itself is not written.
void putChunk(std::vector<uint8_t>& out, const char (&type)[5], std::span<const uint8_t> data) {
  putBigEndian(out, static_cast<uint32_t>(data.size()));
  // A position rather than a pointer, because the inserts below may move the buffer.
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and the data, not the length.
  const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  putBigEndian(out, static_cast<uint32_t>(crc));
}

// Appends the lowest bytes of value, lowest first, and drops the rest: 32 in two bytes is 20 00.
void putLittleEndian(std::vector<uint8_t>& out, uint32_t value, int32_t bytes) {
  for (int32_t k = 0; k < bytes; ++k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
}

}  // namespace

std::vector<uint8_t> encodePng(int32_t width, int32_t height, std::span<const uint8_t> rgba) {
  if (width <= 0 || height <= 0) return {};
  // Widened to size_t before multiplying, so that large sizes do not overflow 32-bit arithmetic.
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  if (rgba.size() != rowBytes * static_cast<size_t>(height)) return {};

  // The signature goes in directly, not through putChunk, since it has neither length nor CRC.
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
  // The extra byte in each row is the filter type: a 48-pixel icon has rows of 193 bytes, 9264 in
  // all.
  raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgba.begin() + static_cast<ptrdiff_t>(y * rowBytes),
               rgba.begin() + static_cast<ptrdiff_t>((y + 1) * rowBytes));
  }
  // packedSize goes into compress2 as the room available and comes back as the length used.
  // compressBound gives the worst case, so the output cannot run out of room, and the resize
  // afterwards keeps the unused tail out of the chunk.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  packed.resize(packedSize);
  putChunk(png, "IDAT", packed);
  putChunk(png, "IEND", {});
  return png;
}

std::vector<uint8_t> encodeIco(std::span<const IcoImage> images) {
  if (images.empty() || images.size() > 255) return {};
  constexpr size_t kHeaderBytes = 6, kEntryBytes = 16;
  std::vector<uint8_t> ico;
  // Reserved, type 1 (icon), the count; all little-endian.
  putLittleEndian(ico, 0, 2);
  putLittleEndian(ico, 1, 2);
  putLittleEndian(ico, static_cast<uint32_t>(images.size()), 2);
  // The first PNG starts right after the header and all the entries: with three images, at 6 + 3 *
  // 16 = 54. Each entry then moves the offset on by its PNG's size, so a first PNG of 500 bytes
  // puts the second at 554.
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
  // The PNGs must follow in the order of their entries, or the offsets would point at the wrong
  // pictures.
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
    // Rectangles are held by index because rects may reallocate as it grows.
    std::vector<size_t> reaching;
    // The loop body does the stepping: one pixel over a gap, or straight to the end of a run.
    for (int32_t x = 0; x < kSpriteSide;) {
      if (!iconInkAt(x, y)) {
        ++x;
        continue;
      }
      int32_t end = x;
      while (end < kSpriteSide && iconInkAt(end, y)) ++end;
      // The size stands for "no match", and it is also the index that a rectangle added below will
      // get, so grown is right in both cases.
      size_t grown = rects.size();
      for (size_t r : open) {
        // Start and width must both agree. A run at x 3 of width 4 in rows 5 and 6 becomes one
        // rectangle of height 2, while a run one pixel wider starts a new one.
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
    // A rectangle not continued in this row drops out here, so the same run further down cannot
    // stretch it across the gap.
    open = reaching;
  }

  auto rgb = [](uint32_t argb) {
    // Exactly enough for '#', six digits and the closing zero; masking off the alpha keeps it to
    // six.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", argb & 0xFFFFFFu);
    return std::string(text);
  };
  std::string path;
  for (const Rect& r : rects) {
    // A rectangle at (3, 5), 4 wide and 2 high, becomes "M3 5h4v2h-4z"; z draws the left side.
    path += 'M' + std::to_string(r.x) + ' ' + std::to_string(r.y) + 'h' + std::to_string(r.width) + 'v' +
            std::to_string(r.height) + 'h' + std::to_string(-r.width) + 'z';
  }
  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"-4 -4 48 48\" "
         "shape-rendering=\"crispEdges\">\n";
  svg += "<title>Quirval</title>\n";
  // The background comes first because later paths are painted over earlier ones.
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
  // fclose stands first so that the file is closed even after a short write, and before it is
  // removed. Its result counts as well, since buffered bytes may fail only when they are flushed
  // here.
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "%s: writing %s failed\n", tool, path);
    std::remove(path);
    return false;
  }
  return true;
}
