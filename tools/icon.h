// The application icon, drawn from the black king's sprite: PNG pixels at any size from 16 px, the
// scalable SVG, and a PNG writer (zlib's deflate) for it and for the screenshots.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// An 8-bit RGBA PNG of width by height pixels; rgba holds 4 bytes a pixel, row by row from the top.
// Empty when the sizes are not positive, rgba does not hold exactly that many pixels or zlib fails.
std::vector<uint8_t> encodePng(int32_t width, int32_t height, std::span<const uint8_t> rgba);

inline constexpr int32_t kIconMinSize = 16;
inline constexpr int32_t kIconMaxSize = 1024;

// size by size RGBA pixels of the king on its light square. From 40 px up: the sprite scaled by
// size / 40 with nearest-neighbour, centred, the margin around it transparent. Below 40 px no whole
// factor fits, so each pixel takes the share of ink in the part of the sprite it covers, blended
// between background and ink. Empty when size is outside kIconMinSize..kIconMaxSize.
std::vector<uint8_t> iconPixels(int32_t size);

// The same picture as an SVG document: the light square and one square per ink pixel, runs of them
// merged into rectangles of one path, with crisp edges. Its view box is 48 units wide with the
// 48 px icon's margin, so that it matches the PNGs.
std::string iconSvg();

// Writes the bytes to path; on failure prints "TOOL: ..." on stderr, removes the partial file and
// returns false.
bool writeFileBytes(const char* tool, const char* path, std::span<const uint8_t> bytes);
