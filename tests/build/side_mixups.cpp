// Uses of a side as a bare number: a 0 or 1 handed where a Side is wanted, a side compared with or
// worked out as a number, a Side taken for an int. side_types_test.sh compiles this file once as it is,
// which must succeed, and once with each PLANT number, which must fail on the planted line.
#include <cstdint>
#include <type_traits>

#include "chess/bitboard.h"
#include "chess/board.h"
#include "chess/game_context.h"
#include "rules/legality.h"
#include "rules/move_words.h"
#include "rules/position.h"

// The game's and the rules' side to move are Sides; the conversions are the two of board.h.
static_assert(std::is_same_v<decltype(GameContext::sideToMove), Side>);
static_assert(std::is_same_v<decltype(Position::sideToMove), Side>);
static_assert(sideNumberOf(kWhite) == 0 && sideNumberOf(kBlack) == 1);
static_assert(sideOfNumber(0) == kWhite && sideOfNumber(1) == kBlack);
static_assert(otherSide(kWhite) == kBlack && otherSide(kBlack) == kWhite);

int32_t movesOfBoth(const Board& board, const PieceMasks& masks, GameContext& ctx, Side side) {
  MoveBuffer moves;
  const CastlingFlags rights{};
  int32_t total = 0;
#if PLANT == 1
  collectLegalMovesWith(board, masks, 0, kTurnMoves, SpecialMoveContext{}, moves);  // plant 1
#elif PLANT == 2
  collectLegalMoves(board, masks, 1, rights, 0, "", moves);  // plant 2
#elif PLANT == 3
  total += ctx.sideToMove == 0 ? 1 : 0;  // plant 3
#elif PLANT == 4
  ctx.sideToMove = 1 - ctx.sideToMove;  // plant 4
#elif PLANT == 5
  ctx.sideToMove = 1;  // plant 5
#elif PLANT == 6
  const int32_t asNumber = side;  // plant 6
  total += asNumber;
#elif PLANT == 7
  total += sideName(ctx.plyCount % 2)[0];  // plant 7
#elif PLANT == 8
  total += threatScan(masks, ctx.plyCount % 2).inCheck ? 1 : 0;  // plant 8
#else
  collectLegalMovesWith(board, masks, side, kTurnMoves, SpecialMoveContext{}, moves);
  total += moves.count;
  collectLegalMoves(board, masks, ctx.sideToMove, rights, 0, "", moves);
  total += canReachKing(board, side) ? 1 : 0;
  total += threatScan(masks, sideOfNumber(ctx.plyCount % 2)).inCheck ? 1 : 0;
  total += ctx.sideToMove == kWhite ? 1 : 0;
  ctx.sideToMove = otherSide(ctx.sideToMove);
  total += sideNumberOf(side) + sideName(side)[0];
#endif
  return total + moves.count;
}
