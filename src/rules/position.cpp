// The position of the rules: made from a game, its legal moves, a move played on it.
#include "rules/position.h"

#include "rules/legality.h"
#include "rules/move_apply.h"

Position initialPosition() { return Position{kInitialBoard, kWhite, {1, 1, 1, 1}, 0, {}}; }

Position positionOf(const GameContext& ctx) {
  return Position{ctx.board, ctx.sideToMove, ctx.castlingRights, ctx.enPassantFile, ctx.lastMove};
}

int32_t promotionKindOf(std::string_view move) {
  if (move.size() == kMoveTextLength) return kQueen;
  if (move.size() != kMoveTextLength + 1) return 0;
  switch (move[kMoveTextLength]) {
    case 'q':
    case 'Q': return kQueen;
    case 'r':
    case 'R': return kRook;
    case 'b':
    case 'B': return kBishop;
    case 'n':
    case 'N': return kKnight;
    default: return 0;
  }
}

void placePromotedPiece(Board& board, std::string_view move) {
  const int32_t kind = promotionKindOf(move);
  if (kind == 0 || kind == kQueen) return;
  const Square to = moveTo(move);
  board[to] = pieceCodeOf(pieceSideOf(board[to]), kind);
}

TurnRules turnRulesOf(const Position& position) {
  TurnRules rules;
  runTurnPipeline(position.board, position.sideToMove, position.castlingRights, position.enPassantFile,
                  position.lastMove, rules);
  return rules;
}

MoveList legalMovesOf(const Position& position) { return turnRulesOf(position).legalMoves; }

void playPositionMove(Position& position, std::string_view move) {
  MoveEffects effects;
  position.enPassantFile =
      playMove(position.board, position.castlingRights, position.sideToMove, moveFrom(move), moveTo(move), effects);
  placePromotedPiece(position.board, move);
  position.sideToMove = otherSide(position.sideToMove);
  position.lastMove.assign(move.substr(0, kMoveTextLength));
}
