// The application icon, drawn from the black king's sprite: PNG pixels at any size from 16 px, the
// maskable variant, the scalable SVG, a PNG writer (zlib's deflate) for it and for the screenshots,
// and an ICO writer that wraps PNGs.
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

// size by size opaque RGBA pixels for launchers that crop the icon to their own shape: the light
// colour fills the whole square and the king, scaled by the largest whole factor that keeps every
// ink pixel inside the safe zone (the centred circle whose diameter is 80% of the side), is centred
// as in iconPixels. Empty when size is above kIconMaxSize or too small for the king at 1x to fit
// (below kMaskableIconMinSize).
inline constexpr int32_t kMaskableIconMinSize = 50;
std::vector<uint8_t> maskableIconPixels(int32_t size);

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
