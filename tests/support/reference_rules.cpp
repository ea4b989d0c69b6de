// Every piece against all 64 target squares, paths stepped square by square, trial boards copied.
#include "support/reference_rules.h"

#include <cstdlib>

#include "rules/move_apply.h"

namespace reference {
namespace {

// Works out moves, threats, legality, square control and perft counts by trying each origin
// against each target square. Squares run from 0 to 63 in rows of eight, with white's back row at
// 56 to 63, so a row is 8 apart and a diagonal step 7 or 9. perft ties the parts together:
// threatScan supplies the castling flags, generateMoves the candidates, legalityFilter drops those
// that expose the king, and playMove makes each move that is left. squareControl stands apart and
// shares only the distance and path helpers.
int32_t dxOf(Square f, Square t) { return std::abs(fileOf(f) - fileOf(t)); }
int32_t dyOf(Square f, Square t) { return std::abs(rowOf(f) - rowOf(t)); }

// The squares strictly between f and t on their line are empty.
bool pathClear(const Board& board, Square f, Square t) {
  const int32_t d = t - f;
  // The caller must pass two squares on one row, file or diagonal; 7 is the step left when the
  // tests below all fail. Such a diagonal spans at most 49, so it is never taken for a multiple of
  // 9.
  int32_t step = 7;
  if (rowOf(f) == rowOf(t)) {
    step = 1;
  } else if (fileOf(f) == fileOf(t)) {
    step = 8;
  } else if (d % 9 == 0) {
    step = 9;
  }
  if (d < 0) step = -step;
  // step has the sign of d, so d / step is the positive number of steps. From 60 to 39, d is -21
  // and step -7, which gives 3 steps and looks at 53 and 46; neighbouring squares give 1 and
  // nothing is looked at.
  for (int32_t k = 1; k < d / step; ++k) {
    if (board[f + k * step] != kEmpty) return false;
  }
  return true;
}

bool pawnRule(const Board& board, Side side, Square f, Square t) {
  const int32_t direction = side == kWhite ? -1 : 1;
  const int32_t rows = rowOf(t) - rowOf(f);
  // This also guarantees that the square in front of the pawn, read below, is on the board.
  if (rows != direction && rows != 2 * direction) return false;
  if (board[t] == kEmpty) {
    const int32_t startRow = side == kWhite ? 6 : 1;
    // For a single step the square in front is the target itself; for a double step it is the one
    // passed over. A white pawn on 52 reaches 36 only while 44 is empty too.
    return dxOf(f, t) == 0 && board[f + 8 * direction] == kEmpty && (rows == direction || rowOf(f) == startRow);
  }
  // generateMoves has already skipped targets held by the pawn's own side, so an occupied one is a
  // capture.
  return dyOf(f, t) == 1 && dxOf(f, t) == 1;
}

bool castlingAllowed(const Board& board, Side side, Square f, Square t, const SpecialMoveContext& context) {
  struct Row {
    Side side;
    Square king, target;
    Square empty[3];
    Square rookSquare;
    PieceCode rook;
    int32_t flag;
  };
  // Flags 0 and 1 are black's queen side and king side, 2 and 3 white's, in the order threatScan
  // clears them. The -1 fills the third slot on the king side, where only two squares lie between
  // king and rook.
  const Row rows[4] = {{kWhite, 60, 58, {57, 58, 59}, 56, kWhiteRook, 2},
                       {kWhite, 60, 62, {61, 62, -1}, 63, kWhiteRook, 3},
                       {kBlack, 4, 2, {1, 2, 3}, 0, kBlackRook, 0},
                       {kBlack, 4, 6, {5, 6, -1}, 7, kBlackRook, 1}};
  for (const Row& row : rows) {
    if (row.side != side || row.king != f || row.target != t) continue;
    for (const Square s : row.empty) {
      if (s >= 0 && board[s] != kEmpty) return false;
    }
    // Attacks are not examined here; castleOk must already hold the result of a threat scan.
    return board[row.rookSquare] == row.rook && context.castlingRights[row.flag] == 1 &&
           context.castleOk[row.flag] == 1;
  }
  return false;
}

bool ruleHolds(const Board& board, Side side, Square f, Square t, const GeneratorOptions& options,
               const SpecialMoveContext& context, bool kingTargetsOnly) {
  const int32_t dx = dxOf(f, t), dy = dyOf(f, t);
  switch (pieceKindOf(board[f])) {
    case kPawn: return pawnRule(board, side, f, t);
    // A sum of 3 with a product other than 0 leaves only 1 and 2; a straight 3 and 0 is ruled out
    // by the product.
    case kKnight: return dx * dy != 0 && dx + dy == 3;
    case kBishop: return dx == dy && (dx <= 1 || pathClear(board, f, t));
    case kRook: return dx * dy == 0 && (dx + dy <= 1 || pathClear(board, f, t));
    case kQueen: return (dx == dy || dx * dy == 0) && ((dx <= 1 && dy <= 1) || pathClear(board, f, t));
    case kKing:
      // When only king targets are wanted, the king counts as an attacker whatever the options
      // say, which lets legalityFilter keep the two kings apart.
      if (!options.includeKing && !kingTargetsOnly) return false;
      if (options.includeCastling && !kingTargetsOnly && dx == 2 && dy == 0) {
        return castlingAllowed(board, side, f, t, context);
      }
      return dx <= 1 && dy <= 1;
    default: return false;
  }
}

void appendEnPassant(const Board& board, Side side, Square f, const SpecialMoveContext& context, MoveList& out) {
  if (context.enPassantFile == 0) return;
  const bool white = side == kWhite;
  if (rowOf(f) != (white ? 3 : 4)) return;
  for (const int32_t sideways : {-1, 1}) {
    // Without this, a pawn on an edge file would find its neighbour on the far side of an adjacent
    // row.
    if (fileOf(f) + sideways < 0 || fileOf(f) + sideways > 7) continue;
    const Square neighbour = f + sideways;
    if (board[neighbour] != (white ? kBlackPawn : kWhitePawn)) continue;
    MoveText advance;
    // The neighbour must have just made its double step. For a white pawn on 28 and a black one on
    // 27, lastMove has to be 11 to 27, and the capture lands on 19.
    appendMove(advance, white ? neighbour - 16 : neighbour + 16, neighbour);
    if (context.lastMove == advance) appendMove(out, f, white ? f - 8 + sideways : f + 8 + sideways);
  }
}

}  // namespace

MoveList generateMoves(const Board& board, Side side, const GeneratorOptions& options,
                       const SpecialMoveContext& context, bool kingTargetsOnly) {
  MoveList out;
  for (Square f = 0; f < 64; ++f) {
    if (pieceSideOf(board[f]) != side) continue;
    for (Square t = 0; t < 64; ++t) {
      if (kingTargetsOnly) {
        if (board[t] != pieceCodeOf(otherSide(side), kKing)) continue;
      } else if (pieceSideOf(board[t]) == side) {
        continue;
      }
      if (ruleHolds(board, side, f, t, options, context, kingTargetsOnly)) appendMove(out, f, t);
    }
    // pawnRule refuses a diagonal step onto an empty square, so en passant is added separately,
    // after the pawn's other moves.
    if (pieceKindOf(board[f]) == kPawn && options.includeEnPassant && !kingTargetsOnly) {
      appendEnPassant(board, side, f, context, out);
    }
  }
  return out;
}

ThreatScanResult threatScan(const Board& board, Side sideToMove) {
  ThreatScanResult result;
  const bool whiteToMove = sideToMove == kWhite;
  const Side scanner = whiteToMove ? kBlack : kWhite;
  const MoveList threats = reference::generateMoves(board, scanner, GeneratorOptions{}, SpecialMoveContext{});
  const auto clearZone = [&](Square t) {
    if (whiteToMove && t >= 56 && t <= 59) result.castleOk[2] = 0;
    if (whiteToMove && t >= 61 && t <= 63) result.castleOk[3] = 0;
    if (!whiteToMove && t >= 5 && t <= 7) result.castleOk[1] = 0;
    if (!whiteToMove && t >= 0 && t <= 3) result.castleOk[0] = 0;
  };
  for (int32_t k = 1; k <= moveCount(threats); ++k) {
    const Square t = moveTo(moveAt(threats, k));
    if (board[t] == (whiteToMove ? kWhiteKing : kBlackKing)) {
      result.inCheck = 1;
      result.castleOk[whiteToMove ? 2 : 0] = 0;
      result.castleOk[whiteToMove ? 3 : 1] = 0;
    }
    clearZone(t);
  }
  // Pawns guard both forward diagonals whatever stands there.
  for (Square s = 0; s < 64; ++s) {
    if (board[s] != pieceCodeOf(scanner, kPawn)) continue;
    if (scanner == kWhite) {
      if (fileOf(s) > 0 && s >= 9) clearZone(s - 9);
      if (fileOf(s) < 7 && s >= 7) clearZone(s - 7);
    } else {
      if (fileOf(s) > 0 && s + 7 < 64) clearZone(s + 7);
      if (fileOf(s) < 7 && s + 9 < 64) clearZone(s + 9);
    }
  }
  return result;
}

MoveList legalityFilter(const Board& board, Side mover, const MoveList& candidates) {
  MoveList legal;
  for (int32_t k = 1; k <= moveCount(candidates); ++k) {
    const std::string_view move = moveAt(candidates, k);
    const Square f = moveFrom(move), t = moveTo(move);
    Board trial = board;
    if (pieceKindOf(trial[f]) == kPawn && dxOf(f, t) == 1 && trial[t] == kEmpty) {
      trial[mover == kWhite ? t + 8 : t - 8] = kEmpty;
    }
    trial[t] = trial[f];
    trial[f] = kEmpty;
    if (reference::generateMoves(trial, otherSide(mover), GeneratorOptions{}, SpecialMoveContext{}, true).empty())
      legal.append(move);
  }
  return legal;
}

std::array<int32_t, 64> squareControl(const Board& board) {
  std::array<int32_t, 64> control{};
  for (Square s = 0; s < 64; ++s) {
    const PieceCode code = board[s];
    if (code == kEmpty) continue;
    const int32_t weight = pieceSideOf(code) == kWhite ? 1 : -1;
    for (Square t = 0; t < 64; ++t) {
      if (t == s) continue;
      const int32_t dx = dxOf(s, t), dy = dyOf(s, t);
      bool attacked = false;
      switch (pieceKindOf(code)) {
        // Unlike in pawnRule, diagonals count whether occupied or not, and pushes do not count.
        // Squares held by the piece's own side count as well, so defended pieces show up.
        case kPawn: attacked = dx == 1 && rowOf(t) - rowOf(s) == (pieceSideOf(code) == kWhite ? -1 : 1); break;
        case kKnight: attacked = dx * dy != 0 && dx + dy == 3; break;
        case kBishop: attacked = dx == dy && (dx == 1 || pathClear(board, s, t)); break;
        case kRook: attacked = dx * dy == 0 && (dx + dy == 1 || pathClear(board, s, t)); break;
        case kQueen: attacked = (dx == dy || dx * dy == 0) && ((dx <= 1 && dy <= 1) || pathClear(board, s, t)); break;
        case kKing: attacked = dx <= 1 && dy <= 1; break;
        default: break;
      }
      // The sum is a balance: two white attackers and one black give 1, and 0 can mean either no
      // attackers or equal numbers.
      if (attacked) control[t] += weight;
    }
  }
  return control;
}

uint64_t perft(const Position& position, int32_t depth) {
  if (depth == 0) return 1;
  const ThreatScanResult threats = reference::threatScan(position.board, position.sideToMove);
  const SpecialMoveContext context{position.lastMove, position.enPassantFile, position.castlingRights,
                                   threats.castleOk};
  const MoveList candidates = reference::generateMoves(position.board, position.sideToMove, kTurnMoves, context);
  const MoveList legal = reference::legalityFilter(position.board, position.sideToMove, candidates);
  uint64_t leaves = 0;
  for (int32_t k = 1; k <= moveCount(legal); ++k) {
    const std::string_view move = moveAt(legal, k);
    Position child = position;
    MoveEffects effects;
    child.enPassantFile =
        playMove(child.board, child.castlingRights, position.sideToMove, moveFrom(move), moveTo(move), effects);
    child.sideToMove = otherSide(position.sideToMove);
    child.lastMove.assign(move);
    leaves += reference::perft(child, depth - 1);
  }
  return leaves;
}

}  // namespace reference
