// A square-by-square transcription of the rules, kept slow and literal, to check the fast rules against.
#pragma once

#include <array>

#include "chess/board.h"
#include "rules/legality.h"
#include "rules/move_generator.h"
#include "rules/perft.h"

namespace reference {

// The moves of side by options; with kingTargetsOnly, the moves of every piece, king included, that
// land on the other side's king (castling and en passant left out).
MoveList generateMoves(const Board& board, Side side, const GeneratorOptions& options,
                       const SpecialMoveContext& context, bool kingTargetsOnly = false);
ThreatScanResult threatScan(const Board& board, Side sideToMove);
MoveList legalityFilter(const Board& board, Side sideToMove, const MoveList& candidates);
std::array<int32_t, 64> squareControl(const Board& board);

// Perft by the literal rules: threat scan, generation and legality filter on text lists, each move
// played by the game's own playMove.
uint64_t perft(const Position& position, int32_t depth);

}  // namespace reference
