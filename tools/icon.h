// The application icon's files: the pictures of ui/app_icon.h as PNG (zlib's deflate, also for the
// screenshots) and ICO (PNGs wrapped), and the scalable SVG.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ui/app_icon.h"

// An 8-bit RGBA PNG of width by height pixels; rgba holds 4 bytes a pixel, row by row from the top.
// Empty when the sizes are not positive, rgba does not hold exactly that many pixels or zlib fails.
std::vector<uint8_t> encodePng(int32_t width, int32_t height, std::span<const uint8_t> rgba);

// One picture of an ICO file: a PNG of side by side pixels.
struct IcoImage {
  int32_t side;
  std::vector<uint8_t> png;
};

// An ICO file holding the PNGs as they are (as every browser and Windows since Vista read them).
// Empty when there are no images, more than 255, a side outside 1..256 or an empty PNG.
std::vector<uint8_t> encodeIco(std::span<const IcoImage> images);

// The same picture as an SVG document: the light square and one square per ink pixel, runs of them
// merged into rectangles of one path, with crisp edges. Its view box is 48 units wide with the
// 48 px icon's margin, so that it matches the PNGs.
std::string iconSvg();

// Writes the bytes to path; on failure prints "TOOL: ..." on stderr, removes the partial file and
// returns false.
bool writeFileBytes(const char* tool, const char* path, std::span<const uint8_t> bytes);
