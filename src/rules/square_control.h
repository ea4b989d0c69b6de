// The square control map: per square, white attacks minus black attacks.
#pragma once

#include <array>
#include <cstdint>

#include "chess/board.h"

// Fills squareControl: for each square, the white pieces that attack it minus the black ones.
void buildSquareControl(const Board& board, std::array<int32_t, 64>& squareControl);
