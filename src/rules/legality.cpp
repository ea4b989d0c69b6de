// The threat scan, the trial-board legality test and the turn pipeline.
#include "rules/legality.h"

#include <cstdlib>

namespace {

constexpr SquareSet kFileA = 0x0101010101010101ULL;
constexpr SquareSet kFileH = kFileA << 7;
constexpr SquareSet kRow1 = 0xFFULL << 8;   // rank 7, black pawns' start row
constexpr SquareSet kRow6 = 0xFFULL << 48;  // rank 2, white pawns' start row

// Castling zones, by flag: a8-d8, f8-h8, a1-d1, f1-h1.
constexpr SquareSet kZones[4] = {0x0FULL, 0xE0ULL, 0x0FULL << 56, 0xE0ULL << 56};

// Every square that the scanning side's pieces other than its king can move to.
SquareSet threatTargets(const PieceMasks& masks, Side scanner) {
  const SquareSet own = masks.bySide[scanner];
  const SquareSet empty = ~masks.occupied;
  const SquareSet pawns = piecesOfKind(masks, scanner, kPawn);
  SquareSet targets = 0;
  if (scanner == kWhite) {
    const SquareSet single = (pawns >> 8) & empty;
    targets |= single | (((single & (kRow6 >> 8)) >> 8) & empty);
    targets |= (((pawns & ~kFileA) >> 9) | ((pawns & ~kFileH) >> 7)) & masks.bySide[kBlack];
  } else {
    const SquareSet single = (pawns << 8) & empty;
    targets |= single | (((single & (kRow1 << 8)) << 8) & empty);
    targets |= (((pawns & ~kFileA) << 7) | ((pawns & ~kFileH) << 9)) & masks.bySide[kWhite];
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

bool anyKingAttacked(const PieceMasks& masks, Side kingSide, SquareSet occupied) {
  for (SquareSet kings = piecesOfKind(masks, kingSide, kKing); kings != 0;) {
    if (attackersOf(masks, popLowest(kings), otherSide(kingSide), occupied) != 0) return true;
  }
  return false;
}

}  // namespace

ThreatScanResult threatScan(const PieceMasks& masks, int32_t sideToMove) {
  const Side mover = sideOfMover(sideToMove);
  const Side scanner = otherSide(mover);
  const SquareSet targets = threatTargets(masks, scanner);
  ThreatScanResult result;
  const int32_t queenSide = mover == kWhite ? kWhiteQueenSide : kBlackQueenSide;
  const int32_t kingSide = mover == kWhite ? kWhiteKingSide : kBlackKingSide;
  if ((targets & piecesOfKind(masks, mover, kKing)) != 0) {
    result.inCheck = 1;
    result.castleOk[queenSide] = 0;
    result.castleOk[kingSide] = 0;
  }
  // A pawn guards its diagonals even when they are empty; the king may not castle across them.
  const SquareSet barred = targets | pawnGuards(masks, scanner);
  for (const int32_t flag : {queenSide, kingSide}) {
    if ((barred & kZones[flag]) != 0) result.castleOk[flag] = 0;
  }
  return result;
}

ThreatScanResult threatScan(const Board& board, int32_t sideToMove) { return threatScan(piecesOf(board), sideToMove); }

bool leavesKingCapturable(const Board& board, const PieceMasks& masks, Side mover, Square from, Square to) {
  PieceMasks trial = masks;
  const PieceCode moving = board[from];
  SquareSet cleared = bitOf(from) | bitOf(to);
  trial.byCode[board[to]] &= ~bitOf(to);
  // A pawn moving sideways onto an empty square takes en passant: the passed pawn goes too.
  if (pieceKindOf(moving) == kPawn && std::abs(fileOf(from) - fileOf(to)) == 1 && board[to] == kEmpty) {
    const Square victim = mover == kWhite ? to + 8 : to - 8;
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

void legalityFilter(const Board& board, int32_t sideToMove, std::string_view candidates, MoveList& out) {
  const PieceMasks masks = piecesOf(board);
  const Side mover = sideOfMover(sideToMove);
  out.clear();
  for (size_t i = 0; i + kMoveTextLength <= candidates.size(); i += kMoveTextLength) {
    const std::string_view move = candidates.substr(i, kMoveTextLength);
    if (!leavesKingCapturable(board, masks, mover, moveFrom(move), moveTo(move))) out.append(move);
  }
}

bool canReachKing(const Board& board, Side attacker) {
  const PieceMasks masks = piecesOf(board);
  return anyKingAttacked(masks, otherSide(attacker), masks.occupied);
}

void runTurnPipeline(const Board& board, int32_t sideToMove, const CastlingFlags& castlingRights,
                     int32_t enPassantFile, std::string_view lastMove, TurnRules& out) {
  const PieceMasks masks = piecesOf(board);
  const Side mover = sideOfMover(sideToMove);
  const ThreatScanResult threats = threatScan(masks, sideToMove);
  out.inCheck = threats.inCheck;
  out.castleOk = threats.castleOk;
  const SpecialMoveContext context{lastMove, enPassantFile, castlingRights, threats.castleOk};
  MoveBuffer moves;
  collectMoves(board, masks, mover, kTurnMoves, context, moves);
  out.legalMoves.clear();
  for (int32_t i = 0; i < moves.count; ++i) {
    const Square from = bufferedFrom(moves.moves[i]), to = bufferedTo(moves.moves[i]);
    if (!leavesKingCapturable(board, masks, mover, from, to)) appendMove(out.legalMoves, from, to);
  }
}
