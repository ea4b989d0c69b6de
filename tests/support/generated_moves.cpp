// The move generator's lists as text.
#include "support/generated_moves.h"

#include "chess/bitboard.h"
#include "support/analysis_lists.h"

// Collects moves into a buffer, with piece masks derived from the same board, and turns the buffer
// into a text list.
MoveList generatedMovesOf(const Board& board, Side side, const GeneratorOptions& options,
                          const SpecialMoveContext& context) {
  MoveBuffer buffer;
  collectMoves(board, piecesOf(board), side, options, context, buffer);
  return moveListOf(buffer);
}
