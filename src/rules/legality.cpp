// The threat scan, the trial-board legality test and the turn pipeline.
#include "rules/legality.h"

#include <array>
#include <bit>
#include <cstdlib>

#include "chess/castling.h"

namespace {

constexpr SquareSet kFileA = 0x0101010101010101ULL;
constexpr SquareSet kFileH = kFileA << 7;
constexpr SquareSet kRank7 = 0xFFULL << 8;   // black pawns' start row
constexpr SquareSet kRank2 = 0xFFULL << 48;  // white pawns' start row
// Where a pawn lands with its first square of a two-square advance.
constexpr SquareSet kRank3 = kRank2 >> 8;
constexpr SquareSet kRank6 = kRank7 << 8;

// Every square that the scanning side's pieces other than its king can move to.
SquareSet threatTargets(const PieceMasks& masks, Side scanner) {
  const SquareSet own = piecesOfSide(masks, scanner);
  const SquareSet empty = ~masks.occupied;
  const SquareSet pawns = piecesOfKind(masks, scanner, kPawn);
  SquareSet targets = 0;
  if (scanner == kWhite) {
    const SquareSet single = (pawns >> 8) & empty;
    targets |= single | (((single & kRank3) >> 8) & empty);
    targets |= (((pawns & ~kFileA) >> 9) | ((pawns & ~kFileH) >> 7)) & piecesOfSide(masks, kBlack);
  } else {
    const SquareSet single = (pawns << 8) & empty;
    targets |= single | (((single & kRank6) << 8) & empty);
    targets |= (((pawns & ~kFileA) << 7) | ((pawns & ~kFileH) << 9)) & piecesOfSide(masks, kWhite);
  }
  for (SquareSet knights = piecesOfKind(masks, scanner, kKnight); knights != 0;) {
    targets |= geometry::kKnightSteps[popLowest(knights)];
  }
  const SquareSet queens = piecesOfKind(masks, scanner, kQueen);
  for (SquareSet diagonal = piecesOfKind(masks, scanner, kBishop) | queens; diagonal != 0;) {
    targets |= bishopAttacks(popLowest(diagonal), masks.occupied);
  }
  for (SquareSet straight = piecesOfKind(masks, scanner, kRook) | queens; straight != 0;) {
    targets |= rookAttacks(popLowest(straight), masks.occupied);
  }
  return targets & ~own;
}

// The forward diagonals of every pawn of side, whatever stands on them.
SquareSet pawnGuards(const PieceMasks& masks, Side side) {
  const SquareSet pawns = piecesOfKind(masks, side, kPawn);
  if (side == kWhite) return ((pawns & ~kFileA) >> 9) | ((pawns & ~kFileH) >> 7);
  return ((pawns & ~kFileA) << 7) | ((pawns & ~kFileH) << 9);
}

// True when a king of kingSide stands attacked with the squares of occupied taken.
bool anyKingAttacked(const PieceMasks& masks, Side kingSide, SquareSet occupied) {
  for (SquareSet kings = piecesOfKind(masks, kingSide, kKing); kings != 0;) {
    if (isAttacked(masks, popLowest(kings), otherSide(kingSide), occupied)) return true;
  }
  return false;
}

// The mover's pieces that stand alone between one of its kings and a slider of the other side.
SquareSet pinnedPieces(const PieceMasks& masks, Side mover) {
  const Side other = otherSide(mover);
  const SquareSet queens = piecesOfKind(masks, other, kQueen);
  const SquareSet diagonal = piecesOfKind(masks, other, kBishop) | queens;
  const SquareSet straight = piecesOfKind(masks, other, kRook) | queens;
  SquareSet pinned = 0;
  for (SquareSet kings = piecesOfKind(masks, mover, kKing); kings != 0;) {
    const Square king = popLowest(kings);
    SquareSet sliders = (geometry::kDiagonalLines[king] & diagonal) | (geometry::kStraightLines[king] & straight);
    while (sliders != 0) {
      const SquareSet between = geometry::kLines.between[king][popLowest(sliders)] & masks.occupied;
      const bool alone = between != 0 && (between & (between - 1)) == 0;
      if (alone && (between & piecesOfSide(masks, mover)) != 0) pinned |= between;
    }
  }
  return pinned;
}

// True when, after the move from-to is made on a trial copy of board, a piece of the other side
// reaches a king of mover.
bool leavesKingCapturable(const Board& board, const PieceMasks& masks, Side mover, Square from, Square to) {
  PieceMasks trial = masks;
  const PieceCode moving = board[from];
  SquareSet cleared = bitOf(from) | bitOf(to);
  trial.byCode[board[to]] &= ~bitOf(to);
  // A pawn moving sideways onto an empty square takes en passant: the passed pawn goes too.
  if (pieceKindOf(moving) == kPawn && std::abs(fileOf(from) - fileOf(to)) == 1 && board[to] == kEmpty) {
    const Square victim = enPassantVictimOf(mover, to);
    if (victim >= 0 && victim < 64) {
      trial.byCode[board[victim]] &= ~bitOf(victim);
      cleared |= bitOf(victim);
    }
  }
  trial.byCode[moving] &= ~bitOf(from);
  SquareSet occupied = masks.occupied & ~cleared;
  // As on a real board, a piece "moved" onto its own square leaves it empty.
  if (moving != kEmpty && from != to) {
    trial.byCode[moving] |= bitOf(to);
    occupied |= bitOf(to);
  }
  return anyKingAttacked(trial, mover, occupied);
}

// What the legal-move generator gives: every move, their number, or the first move alone.
enum class LegalOutput { list, count, first };

// Adds a move to the buffer, or only counts it.
template <LegalOutput kOutput>
void emit(MoveBuffer& out, int32_t& count, Square from, Square to) {
  if constexpr (kOutput != LegalOutput::count) out.moves[out.count] = static_cast<uint16_t>(from * 64 + to);
  if constexpr (kOutput != LegalOutput::count) out.count += 1;
  count += 1;
}

// The generator's moves that leave no king of side capturable, in generation order, told apart with the
// king's checkers and the pinned pieces found once for the node. A side without exactly one king takes
// the trial-board test for every move.
// With onto, only the moves that land there, from the pieces that can reach it.
template <LegalOutput kOutput>
int32_t generateLegalMoves(const Board& board, const PieceMasks& masks, Side side, const GeneratorOptions& options,
                           const SpecialMoveContext& context, MoveBuffer& out, SquareSet onto = kAllSquares) {
  out.count = 0;
  int32_t count = 0;
  const SquareSet kings = piecesOfKind(masks, side, kKing);
  if (kings == 0 || severalSquares(kings)) {
    MoveBuffer pseudoLegal;
    collectMoves(board, masks, side, options, context, pseudoLegal);
    for (int32_t k = 0; k < pseudoLegal.count; ++k) {
      const Square from = bufferedFrom(pseudoLegal.moves[k]), to = bufferedTo(pseudoLegal.moves[k]);
      if ((bitOf(to) & onto) == 0 || leavesKingCapturable(board, masks, side, from, to)) continue;
      emit<kOutput>(out, count, from, to);
      if constexpr (kOutput == LegalOutput::first) return count;
    }
    return count;
  }
  const Side other = otherSide(side);
  const SquareSet own = piecesOfSide(masks, side);
  const SquareSet enemies = piecesOfSide(masks, other);
  const SquareSet occupied = masks.occupied;
  const Square king = std::countr_zero(kings);
  const SquareSet checkers = attackersOf(masks, king, other, occupied);
  // Where a move other than the king's must land: anywhere, onto the single checker or between it and
  // the king, or nowhere in double check.
  SquareSet evasions = ~SquareSet{0};
  if (checkers != 0) {
    evasions = severalSquares(checkers) ? 0 : checkers | geometry::kLines.between[king][std::countr_zero(checkers)];
  }
  const SquareSet pinned = pinnedPieces(masks, side);
  // Every pawn's pushes at once: one square onto an empty one, two from the start row over two.
  const SquareSet empty = ~occupied;
  const SquareSet pawns = piecesOfKind(masks, side, kPawn);
  const SquareSet singles = side == kWhite ? (pawns >> 8) & empty : (pawns << 8) & empty;
  const SquareSet doubles = side == kWhite ? ((singles & kRank3) >> 8) & empty : ((singles & kRank6) << 8) & empty;
  const SquareSet withoutKing = occupied & ~kings;
  SquareSet movers = own;
  if (onto != kAllSquares && onto != 0 && !severalSquares(onto)) {
    // Captures and steps onto the square; pushes and castling only onto an empty one; en passant, which
    // never looks at its target, whenever it may be offered.
    SquareSet reach = attackersOf(masks, std::countr_zero(onto), side, occupied);
    if ((onto & occupied) == 0) reach |= pawns | kings;
    if (options.includeEnPassant && context.enPassantFile != 0) reach |= pawns;
    movers &= reach;
  }
  for (SquareSet pieces = movers; pieces != 0;) {
    const Square from = popLowest(pieces);
    const int32_t kind = pieceKindOf(board[from]);
    SquareSet targets = attacksOf(kind, side, from, occupied);
    if (kind == kPawn) {
      // Another pawn of the file may push onto this one's two-square target: test each push alone.
      const SquareSet pushes = side == kWhite ? (singles & (bitOf(from) >> 8)) | (doubles & (bitOf(from) >> 16))
                                              : (singles & (bitOf(from) << 8)) | (doubles & (bitOf(from) << 16));
      targets = (targets & enemies) | pushes;
    } else if (kind == kKing) {
      if (!options.includeKing) continue;
      if (options.includeCastling) targets |= castlingTargetsOf(board, side, from, context);
      // The king moves alone (a castling rook stays in its corner): its target must not be attacked.
      for (targets &= ~own & onto; targets != 0;) {
        const Square to = popLowest(targets);
        if (isAttacked(masks, to, other, withoutKing)) continue;
        emit<kOutput>(out, count, from, to);
        if constexpr (kOutput == LegalOutput::first) return count;
      }
      continue;
    }
    targets &= ~own & evasions & onto;
    if ((pinned & bitOf(from)) != 0) targets &= geometry::kLines.line[king][from];
    if constexpr (kOutput == LegalOutput::count) {
      count += squareCount(targets);
    } else if constexpr (kOutput == LegalOutput::first) {
      if (targets != 0) {
        emit<kOutput>(out, count, from, popLowest(targets));
        return count;
      }
    } else {
      while (targets != 0) emit<kOutput>(out, count, from, popLowest(targets));
    }
    if (kind == kPawn && options.includeEnPassant) {
      MoveBuffer captures;
      addEnPassantCaptures(board, side, from, context, captures);
      for (int32_t k = 0; k < captures.count; ++k) {
        const Square to = bufferedTo(captures.moves[k]);
        if ((bitOf(to) & onto) == 0 || leavesKingCapturable(board, masks, side, from, to)) continue;
        emit<kOutput>(out, count, from, to);
        if constexpr (kOutput == LegalOutput::first) return count;
      }
    }
  }
  return count;
}

// The castling-safety flags as the threat scan gives them, worked out only when the side's king could
// otherwise castle; else all 1, which the generator then never consults.
CastlingFlags castleOkFor(const Board& board, const PieceMasks& masks, Side mover,
                          const CastlingFlags& castlingRights) {
  const Square home = kingHomeOf(mover);
  const SpecialMoveContext unbarred{{}, 0, castlingRights, {1, 1, 1, 1}};
  if (board[home] != pieceCodeOf(mover, kKing) || castlingTargetsOf(board, mover, home, unbarred) == 0) {
    return {1, 1, 1, 1};
  }
  return threatScan(masks, mover).castleOk;
}

// The turn pipeline's legal moves without its text: the castling flags only where castling could be.
template <LegalOutput kOutput>
int32_t turnMovesOf(const Board& board, const PieceMasks& masks, Side sideToMove, const CastlingFlags& castlingRights,
                    int32_t enPassantFile, std::string_view lastMove, MoveBuffer& out, SquareSet onto = kAllSquares) {
  const SpecialMoveContext context{lastMove, enPassantFile, castlingRights,
                                   castleOkFor(board, masks, sideToMove, castlingRights)};
  return generateLegalMoves<kOutput>(board, masks, sideToMove, kTurnMoves, context, out, onto);
}

}  // namespace

ThreatScanResult threatScan(const PieceMasks& masks, Side mover) {
  const Side scanner = otherSide(mover);
  const SquareSet targets = threatTargets(masks, scanner);
  ThreatScanResult result;
  result.inCheck = (targets & piecesOfKind(masks, mover, kKing)) != 0;
  // A pawn guards its diagonals even when they are empty; the king may not castle across them, nor out
  // of check, nor with its rook attacked.
  const SquareSet barred = targets | pawnGuards(masks, scanner);
  for (const Castling& castling : castlingsOf(mover)) {
    if (result.inCheck || (barred & castling.path) != 0) result.castleOk[castling.right] = 0;
  }
  return result;
}

bool canReachKing(const Board& board, Side attacker) {
  const PieceMasks masks = piecesOf(board);
  return anyKingAttacked(masks, otherSide(attacker), masks.occupied);
}

bool isChessCastling(const Board& board, Side mover, const CastlingFlags& castlingRights, std::string_view move) {
  if (move.size() != kMoveTextLength || !isMoveText(move)) return false;
  const Castling* castling = castlingWithKingTo(moveTo(move));
  if (castling == nullptr || castling->side != mover || moveFrom(move) != castling->kingFrom) return false;
  const Square king = castling->kingFrom, to = castling->kingTo, rook = castling->rookFrom;
  if (castlingRights[castling->right] != 1 || board[king] != pieceCodeOf(mover, kKing) ||
      board[rook] != pieceCodeOf(mover, kRook)) {
    return false;
  }
  const PieceMasks masks = piecesOf(board);
  if ((geometry::kLines.between[king][rook] & masks.occupied) != 0) return false;
  // The king's own square counts as empty for the squares it moves over, as it does once it has left.
  const SquareSet occupied = masks.occupied & ~bitOf(king);
  const Side other = otherSide(mover);
  return !isAttacked(masks, king, other, masks.occupied) && !isAttacked(masks, (king + to) / 2, other, occupied) &&
         !isAttacked(masks, to, other, occupied);
}

void collectLegalMoves(const Board& board, const PieceMasks& masks, Side sideToMove,
                       const CastlingFlags& castlingRights, int32_t enPassantFile, std::string_view lastMove,
                       MoveBuffer& out) {
  turnMovesOf<LegalOutput::list>(board, masks, sideToMove, castlingRights, enPassantFile, lastMove, out);
}

void collectFirstLegalMove(const Board& board, const PieceMasks& masks, Side sideToMove,
                           const CastlingFlags& castlingRights, int32_t enPassantFile, std::string_view lastMove,
                           SquareSet onto, MoveBuffer& out) {
  turnMovesOf<LegalOutput::first>(board, masks, sideToMove, castlingRights, enPassantFile, lastMove, out, onto);
}

int32_t countLegalMoves(const Board& board, const PieceMasks& masks, Side sideToMove,
                        const CastlingFlags& castlingRights, int32_t enPassantFile, std::string_view lastMove) {
  MoveBuffer unused;
  return turnMovesOf<LegalOutput::count>(board, masks, sideToMove, castlingRights, enPassantFile, lastMove, unused);
}

void collectLegalMovesWith(const Board& board, const PieceMasks& masks, Side side, const GeneratorOptions& options,
                           const SpecialMoveContext& context, MoveBuffer& out) {
  generateLegalMoves<LegalOutput::list>(board, masks, side, options, context, out);
}

void runTurnPipeline(const Board& board, Side sideToMove, const CastlingFlags& castlingRights, int32_t enPassantFile,
                     std::string_view lastMove, TurnRules& out) {
  const PieceMasks masks = piecesOf(board);
  const ThreatScanResult threats = threatScan(masks, sideToMove);
  out.inCheck = threats.inCheck;
  out.castleOk = threats.castleOk;
  const SpecialMoveContext context{lastMove, enPassantFile, castlingRights, threats.castleOk};
  MoveBuffer moves;
  generateLegalMoves<LegalOutput::list>(board, masks, sideToMove, kTurnMoves, context, moves);
  MoveTextBuffer legal;
  for (int32_t i = 0; i < moves.count; ++i) legal.add(bufferedFrom(moves.moves[i]), bufferedTo(moves.moves[i]));
  out.legalMoves.assign(legal.text, legal.length);
}
