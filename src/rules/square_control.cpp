// Counts attacks, not moves: pawns attack both forward diagonals, defended pieces count as attacked.
#include "rules/square_control.h"

#include "chess/bitboard.h"

void buildSquareControl(const Board& board, std::array<int32_t, 64>& squareControl) {
  squareControl.fill(0);
  const PieceMasks masks = piecesOf(board);
  for (SquareSet pieces = masks.occupied; pieces != 0;) {
    const Square s = popLowest(pieces);
    const Side side = pieceSideOf(board[s]);
    SquareSet attacked = attacksOf(pieceKindOf(board[s]), side, s, masks.occupied);
    const int32_t weight = side == kWhite ? 1 : -1;
    while (attacked != 0) squareControl[popLowest(attacked)] += weight;
  }
}
