// Perft: the number of leaves of the legal-move tree, each move played as the game plays it.
#pragma once

#include <cstdint>

#include "rules/position.h"

// The leaves depth plies below position (1 at depth 0 or less).
uint64_t perft(const Position& position, int32_t depth);
