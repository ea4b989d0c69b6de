// Calls that hand one side encoding where the other is wanted: a sideToMove (int32_t, 0 white, 1 black)
// for a Side (white, black, none) and the reverse. side_types_test.sh compiles this file once as it is,
// which must succeed, and once with each PLANT number, which must fail on the planted line.
#include <cstdint>

#include "chess/bitboard.h"
#include "chess/board.h"
#include "rules/legality.h"

int32_t movesOfBoth(const Board& board, const PieceMasks& masks, int32_t sideToMove, Side side) {
  MoveBuffer moves;
  const CastlingFlags rights{};
  int32_t total = 0;
#if PLANT == 1
  collectLegalMovesWith(board, masks, sideToMove, kTurnMoves, SpecialMoveContext{}, moves);  // plant 1
#elif PLANT == 2
  collectLegalMoves(board, masks, side, rights, 0, "", moves);  // plant 2
#elif PLANT == 3
  total += canReachKing(board, sideToMove) ? 1 : 0;  // plant 3
#elif PLANT == 4
  total += threatScan(masks, side).inCheck ? 1 : 0;  // plant 4
#elif PLANT == 5
  total += sideOfMover(side) == kWhite ? 1 : 0;  // plant 5
#elif PLANT == 6
  const int32_t asSideToMove = side;  // plant 6
  total += asSideToMove;
#else
  collectLegalMovesWith(board, masks, side, kTurnMoves, SpecialMoveContext{}, moves);
  total += moves.count;
  collectLegalMoves(board, masks, sideToMove, rights, 0, "", moves);
  total += canReachKing(board, side) ? 1 : 0;
  total += threatScan(masks, sideToMove).inCheck ? 1 : 0;
  total += sideOfMover(sideToMove) == side ? 1 : 0;
#endif
  return total + moves.count;
}
