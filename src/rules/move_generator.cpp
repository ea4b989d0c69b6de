// Move generation: pieces by ascending square, each piece's targets by ascending square, castling at the
// place of its target, a pawn's en passant captures after its ordinary moves.
#include "rules/move_generator.h"

#include "chess/castling.h"

// The castling targets of side's king standing on from, given the rights and safety flags: the king at
// home, its rook in the corner, the squares between them empty.
SquareSet castlingTargetsOf(const Board& board, Side side, Square from, const SpecialMoveContext& context) {
  SquareSet targets = 0;
  if (from != kingHomeOf(side)) return targets;
  for (const Castling& castling : castlingsOf(side)) {
    // A piece between king and rook is the usual refusal: it is looked for first.
    bool emptyBetween = true;
    for (SquareSet between = castling.between; between != 0 && emptyBetween;) {
      emptyBetween = board[popLowest(between)] == kEmpty;
    }
    if (!emptyBetween || board[castling.rookFrom] != pieceCodeOf(side, kRook)) continue;
    if (context.castlingRights[castling.right] == 1 && context.castleOk[castling.right] == 1) {
      targets |= bitOf(castling.kingTo);
    }
  }
  return targets;
}

namespace {

// A pawn's ordinary targets: pushes onto empty squares, diagonals onto the other side's pieces.
SquareSet pawnTargetsOf(const Board& board, Side side, Square from, SquareSet enemies) {
  SquareSet targets = pawnDiagonals(side, from) & enemies;
  const int32_t step = side == kWhite ? -8 : 8;
  const Square front = from + step;
  if (front >= 0 && front < 64 && board[front] == kEmpty) {
    targets |= bitOf(front);
    const int32_t startRow = side == kWhite ? 6 : 1;
    if (rowOf(from) == startRow && board[front + step] == kEmpty) targets |= bitOf(front + step);
  }
  return targets;
}

}  // namespace

// The en passant captures of side's pawn on from: toward the lower file first.
void addEnPassantCaptures(const Board& board, Side side, Square from, const SpecialMoveContext& context,
                          MoveBuffer& buffer) {
  const int32_t pawnRow = side == kWhite ? 3 : 4;
  if (context.enPassantFile == 0 || rowOf(from) != pawnRow || context.lastMove.size() != kMoveTextLength) return;
  const PieceCode victim = side == kWhite ? kBlackPawn : kWhitePawn;
  const int32_t forward = side == kWhite ? -8 : 8;
  for (const int32_t sideways : {-1, 1}) {
    if ((sideways < 0 && fileOf(from) == 0) || (sideways > 0 && fileOf(from) == 7)) continue;
    const Square neighbour = from + sideways;
    if (board[neighbour] != victim) continue;
    // The neighbour must have just advanced two squares, passing the square in front of the pawn.
    char advance[kMoveTextLength];
    writeMoveText(advance, neighbour + 2 * forward, neighbour);
    if (context.lastMove == std::string_view(advance, kMoveTextLength)) {
      buffer.moves[buffer.count++] = static_cast<uint16_t>(from * 64 + neighbour + forward);
    }
  }
}

void collectMoves(const Board& board, const PieceMasks& masks, Side side, const GeneratorOptions& options,
                  const SpecialMoveContext& context, MoveBuffer& buffer) {
  buffer.count = 0;
  const SquareSet own = piecesOfSide(masks, side);
  const SquareSet enemies = piecesOfSide(masks, otherSide(side));
  const SquareSet allowedTargets = ~own;
  for (SquareSet pieces = own; pieces != 0;) {
    const Square from = popLowest(pieces);
    const int32_t kind = pieceKindOf(board[from]);
    SquareSet targets = 0;
    if (kind == kPawn) {
      targets = pawnTargetsOf(board, side, from, enemies);
    } else if (kind != kKing) {
      targets = attacksOf(kind, side, from, masks.occupied);
    } else if (options.includeKing) {
      targets = attacksOf(kKing, side, from, masks.occupied);
      if (options.includeCastling) targets |= castlingTargetsOf(board, side, from, context);
    }
    for (targets &= allowedTargets; targets != 0;) {
      buffer.moves[buffer.count++] = static_cast<uint16_t>(from * 64 + popLowest(targets));
    }
    if (kind == kPawn && options.includeEnPassant) {
      addEnPassantCaptures(board, side, from, context, buffer);
    }
  }
}

void generateMoves(const Board& board, Side side, const GeneratorOptions& options, const SpecialMoveContext& context,
                   MoveList& out) {
  MoveBuffer buffer;
  collectMoves(board, piecesOf(board), side, options, context, buffer);
  MoveTextBuffer text;
  for (int32_t i = 0; i < buffer.count; ++i) text.add(bufferedFrom(buffer.moves[i]), bufferedTo(buffer.moves[i]));
  out.assign(text.text, text.length);
}

MoveList generateMoves(const Board& board, Side side, const GeneratorOptions& options,
                       const SpecialMoveContext& context) {
  MoveList out;
  generateMoves(board, side, options, context, out);
  return out;
}
