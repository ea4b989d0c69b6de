// Perft: the number of leaves of the legal-move tree, each move played as the game plays it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rules/position.h"

uint64_t perft(const Position& position, int32_t depth);

// The leaf count below each legal move of the position, in legal order.
std::vector<std::pair<MoveText, uint64_t>> perftDivide(const Position& position, int32_t depth);
