// The application icon: the black king's sprite scaled by a whole factor, and a PNG writer for it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// PNG's CRC-32 (polynomial 0xEDB88320) and zlib's Adler-32 over the bytes.
uint32_t crc32(std::span<const uint8_t> bytes);
uint32_t adler32(std::span<const uint8_t> bytes);

// A zlib stream that stores the bytes in uncompressed deflate blocks (at most 65535 bytes each).
std::vector<uint8_t> zlibStored(std::span<const uint8_t> bytes);

// An 8-bit RGBA PNG of width by height pixels; rgba holds 4 bytes a pixel, row by row from the top.
// Empty when the sizes are not positive or rgba does not hold exactly that many pixels.
std::vector<uint8_t> encodePng(int32_t width, int32_t height, std::span<const uint8_t> rgba);

inline constexpr int32_t kIconMinSize = 40;
inline constexpr int32_t kIconMaxSize = 1024;

// size by size RGBA pixels: the sprite scaled by size / 40 with nearest-neighbour, centred, set pixels
// in ink and clear ones in the background colour, the margin around it transparent. Empty when size
// is outside kIconMinSize..kIconMaxSize.
std::vector<uint8_t> iconPixels(int32_t size);
