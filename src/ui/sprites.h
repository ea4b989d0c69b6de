// The 26 square pictures: a light or dark square, empty or holding one of the twelve pieces.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int32_t kSpriteSide = 40;
inline constexpr int32_t kSpritePixels = kSpriteSide * kSpriteSide;
inline constexpr int32_t kSpriteCount = 26;

// One-bit pixels in row-major order: value j is the pixel at column j % 40, row j / 40.
using Sprite = std::array<uint8_t, kSpritePixels>;
using SpriteSet = std::array<Sprite, kSpriteCount>;

// Sprite 0 is the empty light square, 1 the empty dark square, 2 and 3 the white pawn on light and
// dark, and so on up to 24 and 25 for the black king.
inline int32_t spriteIndex(int32_t pieceCode, int32_t squareShade) { return pieceCode * 2 + squareShade - 1; }

// The built-in sprites.
const SpriteSet& builtInSprites();
