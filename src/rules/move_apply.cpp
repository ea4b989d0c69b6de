// applyMove and the board-level move it is built on.
#include "rules/move_apply.h"

#include <cstdlib>

#include "chess/castling.h"

int32_t playMove(Board& board, CastlingFlags& castlingRights, Side sideToMove, Square from, Square to,
                 MoveEffects& effects) {
  const int32_t fileDistance = std::abs(fileOf(from) - fileOf(to));
  const int32_t rowDistance = std::abs(rowOf(from) - rowOf(to));

  // Promotion is always to a queen, on the from-square before the piece moves.
  promoteBeforeMoving(board, from, to);

  const int32_t enPassantFile = pieceKindOf(board[from]) == kPawn && rowDistance == 2 ? fileOf(from) + 1 : 0;

  effects.enPassant = pieceKindOf(board[from]) == kPawn && fileDistance == 1 && board[to] == kEmpty;
  if (effects.enPassant) {
    effects.enPassantVictim = enPassantVictimOf(sideToMove, to);
    board[effects.enPassantVictim] = kEmpty;
  }

  effects.castled = false;
  if (pieceKindOf(board[from]) == kKing) {
    dropCastlingRightsOf(castlingRights, pieceSideOf(board[from]));
    if (const Castling* castling = castlingOfMove(board, from, to)) {
      moveCastlingRook(board, *castling);
      effects.rookFrom = castling->rookFrom;
      effects.rookTo = castling->rookTo;
      effects.castled = true;
    }
  }

  // A rook leaving its corner loses that castling; so does a corner whose rook is captured there,
  // so that another rook reaching the corner later cannot castle.
  if (pieceKindOf(board[from]) == kRook) dropCornerRight(castlingRights, from);
  dropCornerRight(castlingRights, to);

  effects.capturedCode = board[to];
  if (effects.enPassant) effects.capturedCode = sideToMove == kWhite ? kBlackPawn : kWhitePawn;

  board[to] = board[from];
  board[from] = kEmpty;
  return enPassantFile;
}

void applyMove(GameContext& ctx) {
  ctx.moveHistory += ctx.lastMove;
  ctx.lastFrom = moveFrom(ctx.lastMove);
  ctx.lastTo = moveTo(ctx.lastMove);
  ctx.enPassantFile =
      playMove(ctx.board, ctx.castlingRights, ctx.sideToMove, ctx.lastFrom, ctx.lastTo, ctx.lastMoveEffects);
  ctx.plyCount += 1;
  ctx.sideToMove = otherSide(ctx.sideToMove);
}
