// The move generator's pseudo-legal moves as text, for the tests that read its lists whole.
#pragma once

#include "chess/board.h"
#include "rules/move_generator.h"

// The moves of side on board by collectMoves, as a move list in generation order.
MoveList generatedMovesOf(const Board& board, Side side, const GeneratorOptions& options,
                          const SpecialMoveContext& context = {});
