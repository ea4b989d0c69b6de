// The application icon's picture: the black king's sprite on its light square, at any size from 16 px.
// The window shows it; tools/app_icon writes the installed icons from it.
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

// True when pixel (x, y) of the king's 40 by 40 sprite is ink.
bool iconInkAt(int32_t x, int32_t y);
