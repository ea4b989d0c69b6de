// A square-by-square transcription of the rules, kept slow and literal, to check the fast rules against.
#pragma once

#include <array>

#include "core/board.h"
#include "rules/legality.h"
#include "rules/move_generator.h"

namespace reference {

MoveList generateMoves(const Board& board, Side side, const GeneratorOptions& options,
                       const SpecialMoveContext& context);
ThreatScanResult threatScan(const Board& board, int32_t sideToMove);
MoveList legalityFilter(const Board& board, int32_t sideToMove, const MoveList& candidates);
std::array<int32_t, 64> squareControl(const Board& board);

}  // namespace reference
