// The 32 feature slots of a candidate, from its position, its replies and the follow-ups.
#include "choice/features.h"

#include <cstdlib>
#include <string_view>

#include "chess/bitboard.h"
#include "rules/move_generator.h"

namespace {

constexpr int32_t kKnightJumps[8][2] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}};
// Three rows towards rank 8, three files towards a, three towards h, three rows towards rank 1.
constexpr int32_t kBishopKnightLines[4][2] = {{-3, 0}, {0, -3}, {0, 3}, {3, 0}};
constexpr int32_t kCentralityByFile[8] = {-2, -1, 0, 1, 1, 0, -1, -2};
constexpr int32_t kBiasByKind[7] = {0, 0, 1, 1, -1, 0, -1};

// What the opponent's replies do to the moved piece on its target square.
struct TargetScan {
  int32_t targetAttacked = 0;
  int32_t targetDefended = 0;
};

// Only the first reply that lands on the target is examined, with its follow-ups in list order.
TargetScan scanTarget(const CandidateTree& tree, const MoveChoice& choice, int32_t i, Square target) {
  TargetScan scan;
  for (int32_t j = 1; j <= replyCountOf(tree, i); ++j) {
    if (bufferedTo(replyOf(tree, i, j)) != target) continue;
    scan.targetAttacked = 1;
    for (const uint16_t followUp : keptFollowUpsOf(choice, i, j)) {
      if (bufferedTo(followUp) == target) {
        scan.targetDefended = 1;
        break;
      }
    }
    break;
  }
  return scan;
}

}  // namespace

CandidateFeatures computeFeatures(const GameContext& ctx, int32_t i) {
  const CandidateTree& tree = ctx.analysis.tree;
  const MoveChoice& choice = ctx.analysis.choice;
  const Board& after = tree.candidateBoard[i];
  const std::string_view move = moveAt(ctx.rootMoves, i);
  const Square from = moveFrom(move), to = moveTo(move);
  const int32_t fileDistance = std::abs(fileOf(from) - fileOf(to));
  const int32_t movedKind = pieceKindOf(after[to]);
  const int32_t capturedKind = pieceKindOf(ctx.savedBoard[to]);
  const int32_t replyCount = replyCountOf(tree, i);
  const int32_t givesCheck = tree.candidateGivesCheck[i];

  const bool white = ctx.sideToMove == 0;
  const Side opponent = otherSide(sideOfMover(ctx.sideToMove));
  const PieceCode ownPawn = white ? kWhitePawn : kBlackPawn;
  const PieceCode ownKing = white ? kWhiteKing : kBlackKing;
  const int32_t forward = white ? -1 : 1;  // row step
  const int32_t homeRow = white ? 7 : 0;
  // The piece at (row, file) after the candidate, empty off the board.
  const auto pieceAt = [&after](int32_t row, int32_t file) {
    return geometry::onBoard(row, file) ? after[row * 8 + file] : kEmpty;
  };

  const TargetScan target = scanTarget(tree, choice, i, to);
  int32_t exposedValue = 0;
  int32_t allowsMate = 0;
  const uint16_t* replies = replyCount > 0 ? &tree.replyMoves[static_cast<size_t>(tree.replyStart[i])] : nullptr;
  const int32_t* replyChecks = replyCount > 0 ? &tree.replyGivesCheck[replyIndexOf(tree, i, 1)] : nullptr;
  for (int32_t j = 1; j <= replyCount; ++j) {
    exposedValue += pieceKindOf(after[bufferedTo(replies[j - 1])]);
    if (replyChecks[j - 1] == 1 && keptFollowUpsOf(choice, i, j).empty()) allowsMate = 1;
  }

  CandidateFeatures features{};
  const auto set = [&features](int32_t slot, double value) { features[slot - 1] = static_cast<float>(value); };
  set(kCapturedKindSlot, capturedKind);
  if (givesCheck == 1) set(kGivesCheckSlot, 1);
  if (givesCheck == 1 && replyCount == 0) set(kMatesOpponentSlot, 99);
  if (replyCount == 0 && givesCheck == 0) set(kStalematesOpponentSlot, 98);
  if (allowsMate == 1) set(kAllowsMateSlot, -99);

  if (movedKind == kKnight) {
    int32_t development = 0;
    if (rowOf(from) == homeRow) development = 1;
    if (fileOf(to) == 0 || fileOf(to) == 7) development = -1;
    set(kKnightDevelopmentSlot, development);
    if (target.targetAttacked == 0) {
      int32_t fork = 0;
      for (const auto& [dRow, dFile] : kKnightJumps) {
        const PieceCode piece = pieceAt(rowOf(to) + dRow, fileOf(to) + dFile);
        if (pieceSideOf(piece) == opponent && pieceKindOf(piece) > kKnight) fork += pieceKindOf(piece);
      }
      set(kKnightForkSlot, fork);
    }
  }
  if (movedKind == kBishop) {
    int32_t development = rowOf(from) == homeRow ? 1 : 0;
    for (const auto& [dRow, dFile] : kBishopKnightLines) {
      if (pieceKindOf(pieceAt(rowOf(to) + dRow, fileOf(to) + dFile)) == kKnight) development += 1;
    }
    set(kBishopDevelopmentSlot, development);
  }
  if (movedKind == kKing && fileDistance == 2) set(kCastlesSlot, 3);
  if (target.targetAttacked == 1 && target.targetDefended == 0) set(kHangingPenaltySlot, 2 * capturedKind - 10);
  int32_t tradeGain = 0;
  if (capturedKind == movedKind) tradeGain = 1;
  if (capturedKind > movedKind) tradeGain = 10;
  set(kTradeGainSlot, tradeGain);
  if (movedKind == kPawn && fileDistance == 1 && target.targetAttacked == 0) set(kSafePawnCaptureSlot, 10);

  if (movedKind == kPawn) {
    const int32_t row = rowOf(to), file = fileOf(to);
    if (pieceAt(row + forward, file - 1) != kEmpty || pieceAt(row + forward, file + 1) != kEmpty) {
      set(kPawnThreatSlot, 1);
    }
    int32_t shelter = 0;
    for (const int32_t side : {-1, 1}) {
      if (pieceAt(row - forward, file + side) == ownPawn) shelter += 1;
      if (pieceAt(rowOf(from) - forward, fileOf(from) + side) == ownKing) shelter -= 1;
    }
    set(kPawnShelterSlot, shelter);
    set(kPawnCentralitySlot, kCentralityByFile[file]);
    // The product is made in double precision and only then stored as a single-precision slot.
    set(kPawnControlSlot, 0.1 * (white ? ctx.squareControl[to] : -ctx.squareControl[to]));
    // A pawn on the b- to g-file with the mover's pawns on both squares diagonally in front of it.
    const SquareSet pawns = tree.candidateMasks[i].byCode[ownPawn];
    constexpr SquareSet kFilesBToG = 0x7E7E7E7E7E7E7E7EULL;
    const SquareSet flanked = white ? pawns & (pawns << 9) & (pawns << 7) : pawns & (pawns >> 7) & (pawns >> 9);
    if ((flanked & kFilesBToG) != 0) set(kPawnFormationSlot, -1);
  }
  set(kExposureSlot, -exposedValue);
  set(kPieceBiasSlot, kBiasByKind[movedKind]);

  // The mover's own previous move, against the candidate played backwards; a game set up from a
  // position knows only the moves played since (for a game from the start, plyCount > 1).
  if (ctx.moveHistory.size() >= 2 * kMoveTextLength) {
    const std::string_view previous = std::string_view(ctx.moveHistory).substr(ctx.moveHistory.size() - 8, 4);
    if (previous[0] == move[2] && previous[1] == move[3] && previous[2] == move[0] && previous[3] == move[1]) {
      set(kMoveReversalSlot, -1);
    }
  }
  return features;
}
