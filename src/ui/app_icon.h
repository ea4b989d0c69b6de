// The application icon's pictures: the black king's sprite on its light square, at any size from 16 px,
// and its maskable variant. The window shows the first; tools/app_icon writes the installed icons
// and the page's from them.
#pragma once

#include <cstdint>
#include <vector>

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

// True when pixel (x, y) of the king's 40 by 40 sprite is ink.
bool iconInkAt(int32_t x, int32_t y);
