// The square control map: per square, white attacks minus black attacks.
#pragma once

#include <array>
#include <cstdint>

#include "chess/board.h"

void buildSquareControl(const Board& board, std::array<int32_t, 64>& squareControl);
