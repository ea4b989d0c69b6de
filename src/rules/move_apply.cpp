// applyMove and the board-level move it is built on.
#include "rules/move_apply.h"

#include <cstdlib>

namespace {

struct CornerRight {
  Square corner;
  int32_t right;
};
constexpr CornerRight kCorners[4] = {
    {0, kBlackQueenSide}, {7, kBlackKingSide}, {56, kWhiteQueenSide}, {63, kWhiteKingSide}};

struct CastlingRook {
  Square kingTo, rookFrom, rookTo;
  PieceCode rook;
};
constexpr CastlingRook kCastlingRooks[4] = {
    {2, 0, 3, kBlackRook}, {6, 7, 5, kBlackRook}, {58, 56, 59, kWhiteRook}, {62, 63, 61, kWhiteRook}};

}  // namespace

void playMove(Board& board, CastlingFlags& castlingRights, int32_t sideToMove, Square from, Square to,
              MoveEffects& effects) {
  const int32_t fileDistance = std::abs(fileOf(from) - fileOf(to));
  const int32_t rowDistance = std::abs(rowOf(from) - rowOf(to));

  // Promotion happens on the from-square, before the piece moves; always to a queen.
  if (pieceKindOf(board[from]) == kPawn && rowOf(to) == 0) board[from] = kWhiteQueen;
  if (pieceKindOf(board[from]) == kPawn && rowOf(to) == 7) board[from] = kBlackQueen;

  effects.enPassantFile = 0;
  if (pieceKindOf(board[from]) == kPawn && rowDistance == 2) effects.enPassantFile = fileOf(from) + 1;

  effects.enPassant = 0;
  if (pieceKindOf(board[from]) == kPawn && fileDistance == 1 && board[to] == kEmpty) {
    effects.enPassant = 1;
    effects.enPassantVictim = sideToMove == 0 ? to + 8 : to - 8;
    board[effects.enPassantVictim] = kEmpty;
  }

  effects.castled = 0;
  if (pieceKindOf(board[from]) == kKing) {
    if (board[from] == kWhiteKing) {
      castlingRights[kWhiteQueenSide] = castlingRights[kWhiteKingSide] = 0;
    } else {
      castlingRights[kBlackQueenSide] = castlingRights[kBlackKingSide] = 0;
    }
    if (fileDistance == 2) {
      for (const CastlingRook& castling : kCastlingRooks) {
        if (castling.kingTo != to) continue;
        board[castling.rookFrom] = kEmpty;
        board[castling.rookTo] = castling.rook;
        effects.rookFrom = castling.rookFrom;
        effects.rookTo = castling.rookTo;
        effects.castled = 1;
      }
    }
  }

  // A rook leaving its corner loses that castling; so does a corner whose rook is captured there,
  // so that another rook reaching the corner later cannot castle.
  for (const CornerRight& corner : kCorners) {
    if ((pieceKindOf(board[from]) == kRook && from == corner.corner) || to == corner.corner) {
      castlingRights[corner.right] = 0;
    }
  }

  effects.capturedCode = static_cast<int8_t>(board[to]);
  if (effects.enPassant == 1) effects.capturedCode = sideToMove == 0 ? kBlackPawn : kWhitePawn;

  board[to] = board[from];
  board[from] = kEmpty;
}

void applyMove(GameContext& ctx) {
  ctx.moveHistory += ctx.lastMove;
  const Square from = squareIndexOf(std::string_view(ctx.lastMove).substr(0, 2));
  const Square to = squareIndexOf(std::string_view(ctx.lastMove).substr(2, 2));
  ctx.lastFrom = from;
  ctx.lastTo = to;
  ctx.board = ctx.savedBoard;
  ctx.castlingRights = ctx.savedCastlingRights;

  MoveEffects effects{ctx.enPassantFile, ctx.capturedCode,      ctx.lastMoveCastled, ctx.rookFrom,
                      ctx.rookTo,        ctx.lastMoveEnPassant, ctx.enPassantVictim};
  playMove(ctx.board, ctx.castlingRights, ctx.sideToMove, from, to, effects);
  ctx.enPassantFile = effects.enPassantFile;
  ctx.capturedCode = effects.capturedCode;
  ctx.lastMoveCastled = effects.castled;
  ctx.rookFrom = effects.rookFrom;
  ctx.rookTo = effects.rookTo;
  ctx.lastMoveEnPassant = effects.enPassant;
  ctx.enPassantVictim = effects.enPassantVictim;

  ctx.plyCount += 1;
  ctx.sideToMove = ctx.sideToMove + 1 == 2 ? 0 : ctx.sideToMove + 1;
}
