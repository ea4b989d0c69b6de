// Fills the candidate tree: candidate positions with their threat scan, legal replies, reply positions.
#include "search/candidate_tree.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "chess/castling.h"
#include "rules/legality.h"
#include "rules/move_apply.h"
#include "rules/move_generator.h"

namespace {

// The opponent's replies: king steps and castling, but never en passant (the tree keeps no such state).
constexpr GeneratorOptions kReplyMoves{true, true, false};

int32_t fileDistanceOf(Square from, Square to) { return std::abs(fileOf(from) - fileOf(to)); }

// Plays a candidate of mover on a copy of before. Unlike the game's applyMove it records no en passant
// file and no capture, and a move landing on a corner leaves that corner's right as it was.
void playCandidate(const Board& before, Side mover, Square from, Square to, Board& after, CastlingFlags& rights) {
  after = before;
  const PieceCode moving = before[from];
  const int32_t kind = pieceKindOf(moving);
  if (kind == kPawn) {
    promoteBeforeMoving(after, from, to);
    // Sideways onto an empty square is en passant: the passed pawn stands behind the target.
    if (fileDistanceOf(from, to) == 1 && before[to] == kEmpty) after[enPassantVictimOf(mover, to)] = kEmpty;
  }
  if (const Castling* castling = castlingOfMove(before, from, to)) moveCastlingRook(after, *castling);
  if (kind == kKing) dropCastlingRightsOf(rights, pieceSideOf(moving));
  if (kind == kRook) dropCornerRight(rights, from);
  after[to] = after[from];
  after[from] = kEmpty;
}

// Plays a reply on a copy of before: promotion, the castling rook, the move; no rights are kept.
void playReply(const Board& before, Square from, Square to, Board& after) {
  after = before;
  const int32_t kind = pieceKindOf(before[from]);
  if (kind == kPawn) promoteBeforeMoving(after, from, to);
  if (const Castling* castling = castlingOfMove(before, from, to)) moveCastlingRook(after, *castling);
  after[to] = after[from];
  after[from] = kEmpty;
}

// Whether the opponent's reply from-to on the position of candidate masks leaves the mover's king,
// which nothing attacks before the reply, attacked: by the moved piece on its new square, or by a slider
// whose line the from-square opens. Castling moves two pieces and takes the whole board instead.
bool replyGivesCheckOf(const Board& before, const PieceMasks& masks, Side opponent, Square king, SquareSet kingLines,
                       Square from, Square to) {
  const SquareSet kingBit = bitOf(king);
  int32_t kind = pieceKindOf(before[from]);
  switch (kind) {
    case kPawn:
      if (isPromotion(before, from, to)) {
        kind = kQueen;  // promoted before it moves
        break;
      }
      if ((pawnDiagonals(opponent, to) & kingBit) != 0) return true;
      break;
    case kKnight:
      if ((geometry::kKnightSteps[to] & kingBit) != 0) return true;
      break;
    case kKing:
      if (fileDistanceOf(from, to) == 2) {
        Board after;
        playReply(before, from, to, after);
        return canReachKing(after, opponent);
      }
      if ((geometry::kKingSteps[to] & kingBit) != 0) return true;
      break;
    default: break;
  }
  const SquareSet others = masks.occupied & ~bitOf(from);
  // The moved slider on its new square, with the squares between it and the king empty.
  SquareSet lines = 0;
  if (kind == kBishop || kind == kQueen) lines |= geometry::kDiagonalLines[to];
  if (kind == kRook || kind == kQueen) lines |= geometry::kStraightLines[to];
  if ((lines & kingBit) != 0 && (geometry::kLines.between[to][king] & others) == 0) return true;
  // A slider behind the from-square, on the line from the king that the from-square blocked.
  if ((kingLines & bitOf(from)) == 0) return false;
  const SquareSet occupied = others | bitOf(to);
  const SquareSet queens = piecesOfKind(masks, opponent, kQueen) & ~bitOf(from);
  if ((geometry::kDiagonalLines[king] & bitOf(from)) != 0) {
    const SquareSet diagonal = (piecesOfKind(masks, opponent, kBishop) & ~bitOf(from)) | queens;
    return (bishopAttacks(king, occupied) & diagonal) != 0;
  }
  const SquareSet straight = (piecesOfKind(masks, opponent, kRook) & ~bitOf(from)) | queens;
  return (rookAttacks(king, occupied) & straight) != 0;
}

// Stage one: each candidate's position, masks and castling rights, and the threat scan on it.
void expandCandidates(const Board& board, const CastlingFlags& castlingRights, Side mover, std::string_view legalMoves,
                      CandidateTree& tree) {
  const Side opponentToMove = otherSide(mover);
  const PieceMasks masks = piecesOf(board);
  for (int32_t i = 1; i <= tree.candidateCount; ++i) {
    const std::string_view move = moveAt(legalMoves, i);
    const Square from = moveFrom(move), to = moveTo(move);
    tree.candidateCastlingRights[i] = castlingRights;
    playCandidate(board, mover, from, to, tree.candidateBoard[i], tree.candidateCastlingRights[i]);
    tree.candidateMasks[i] = masks;
    updateMasksForMove(tree.candidateMasks[i], board, tree.candidateBoard[i], from, to);
    // The mover's pieces scanned with the opponent to move: check given, and the opponent's barred castlings.
    const ThreatScanResult threats = threatScan(tree.candidateMasks[i], opponentToMove);
    tree.candidateGivesCheck[i] = threats.inCheck;
    tree.candidateOpponentCastleOk[i] = threats.castleOk;
  }
}

// Stage two: the opponent's legal replies to each candidate.
void generateReplies(const CastlingFlags& castlingRights, Side sideToMove, CandidateTree& tree) {
  const Side opponent = otherSide(sideToMove);
  MoveBuffer legal;
  tree.replyMoves.clear();
  tree.replyStart.assign(static_cast<size_t>(tree.candidateCount) + 2, 0);
  for (int32_t i = 1; i <= tree.candidateCount; ++i) {
    // Castling from the game's rights: the opponent's entries differ from the candidate's only where the
    // corner has lost its rook, and then no castling is possible either way.
    const SpecialMoveContext context{{}, 0, castlingRights, tree.candidateOpponentCastleOk[i]};
    collectLegalMovesWith(tree.candidateBoard[i], tree.candidateMasks[i], opponent, kReplyMoves, context, legal);
    tree.replyMoves.insert(tree.replyMoves.end(), legal.moves.begin(), legal.moves.begin() + legal.count);
    tree.replyStart[static_cast<size_t>(i) + 1] = static_cast<int32_t>(tree.replyMoves.size());
  }
}

// Stage three: whether each reply gives check to the mover.
void expandReplies(Side mover, CandidateTree& tree) {
  const Side opponent = otherSide(mover);
  tree.maxReplies = 0;
  for (int32_t i = 1; i <= tree.candidateCount; ++i) tree.maxReplies = std::max(tree.maxReplies, replyCountOf(tree, i));
  const size_t cells = static_cast<size_t>(tree.candidateCount) * static_cast<size_t>(tree.maxReplies);
  tree.replyGivesCheck.assign(cells, 0);
  for (int32_t i = 1; i <= tree.candidateCount; ++i) {
    const Board& board = tree.candidateBoard[i];
    const PieceMasks& masks = tree.candidateMasks[i];
    const SquareSet kings = piecesOfKind(masks, mover, kKing);
    const Square king = kings != 0 ? std::countr_zero(kings) : 0;
    // The shortcut needs one king that nothing attacks yet, as after any legal candidate.
    const bool shortcut = kings != 0 && !severalSquares(kings) && !isAttacked(masks, king, opponent, masks.occupied);
    const SquareSet kingLines = shortcut ? bishopAttacks(king, masks.occupied) | rookAttacks(king, masks.occupied) : 0;
    const int32_t replyCount = replyCountOf(tree, i);
    for (int32_t j = 1; j <= replyCount; ++j) {
      const uint16_t reply = replyOf(tree, i, j);
      const Square from = bufferedFrom(reply), to = bufferedTo(reply);
      bool check = false;
      if (shortcut) {
        check = replyGivesCheckOf(board, masks, opponent, king, kingLines, from, to);
      } else {
        // Legal play never puts the kings side by side, so the king's steps can be part of the scan.
        Board after;
        playReply(board, from, to, after);
        check = canReachKing(after, opponent);
      }
      tree.replyGivesCheck[replyIndexOf(tree, i, j)] = check ? 1 : 0;
    }
  }
}

}  // namespace

void replyPositionOf(const CandidateTree& tree, int32_t i, int32_t j, Board& board, PieceMasks& masks) {
  if (j < 1 || j > replyCountOf(tree, i)) {
    board = Board{};
    masks = PieceMasks{};
    return;
  }
  const uint16_t reply = replyOf(tree, i, j);
  playReply(tree.candidateBoard[i], bufferedFrom(reply), bufferedTo(reply), board);
  masks = tree.candidateMasks[i];
  updateMasksForMove(masks, tree.candidateBoard[i], board, bufferedFrom(reply), bufferedTo(reply));
}

void buildCandidateTree(const Board& board, const CastlingFlags& castlingRights, Side sideToMove,
                        std::string_view legalMoves, CandidateTree& tree) {
  const int32_t n = moveCount(legalMoves);
  const size_t rows = static_cast<size_t>(n) + 1;
  tree.candidateCount = n;
  reserveAtLeast(tree.candidateBoard, kReservedCandidates);
  reserveAtLeast(tree.candidateMasks, kReservedCandidates);
  reserveAtLeast(tree.candidateGivesCheck, kReservedCandidates);
  reserveAtLeast(tree.candidateCastlingRights, kReservedCandidates);
  reserveAtLeast(tree.candidateOpponentCastleOk, kReservedCandidates);
  reserveAtLeast(tree.replyStart, kReservedCandidates + 1);
  reserveAtLeast(tree.replyMoves, kReservedReplies);
  reserveAtLeast(tree.replyGivesCheck, kReservedReplies);
  tree.candidateBoard.assign(rows, Board{});
  tree.candidateMasks.assign(rows, PieceMasks{});
  tree.candidateGivesCheck.assign(rows, 0);
  tree.candidateCastlingRights.assign(rows, CastlingFlags{});
  tree.candidateOpponentCastleOk.assign(rows, CastlingFlags{});
  expandCandidates(board, castlingRights, sideToMove, legalMoves, tree);
  generateReplies(castlingRights, sideToMove, tree);
  expandReplies(sideToMove, tree);
}

void releaseCandidateTree(CandidateTree& tree) {
  tree.candidateCount = 0;
  tree.maxReplies = 0;
  clearKeepingCapacity(tree.candidateBoard, tree.candidateMasks, tree.candidateGivesCheck, tree.candidateCastlingRights,
                       tree.candidateOpponentCastleOk, tree.replyMoves, tree.replyStart, tree.replyGivesCheck);
}
