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
  bool targetAttacked = false;  // a reply lands on the target
  bool targetDefended = false;  // and a follow-up of the first such reply takes back there
};

// Only the first reply that lands on the target is examined, with its follow-ups in list order.
TargetScan scanTarget(const CandidateTree& tree, const MoveChoice& choice, int32_t i, Square target) {
  TargetScan scan;
  for (int32_t j = 1; j <= replyCountOf(tree, i); ++j) {
    if (bufferedTo(replyOf(tree, i, j)) != target) continue;
    scan.targetAttacked = true;
    for (const uint16_t followUp : keptFollowUpsOf(choice, i, j)) {
      if (bufferedTo(followUp) == target) {
        scan.targetDefended = true;
        break;
      }
    }
    break;
  }
  return scan;
}

// What the whole list of the opponent's replies holds for the mover.
struct ReplyScan {
  int32_t exposedValue = 0;  // the kinds of the pieces on the replies' target squares, summed
  bool allowsMate = false;   // a reply gives check and leaves the mover no follow-up
};

// One pass over the replies of candidate i, whose position is after.
ReplyScan scanReplies(const CandidateTree& tree, const MoveChoice& choice, int32_t i, const Board& after) {
  ReplyScan scan;
  const int32_t replyCount = replyCountOf(tree, i);
  if (replyCount == 0) return scan;
  const uint16_t* replies = &tree.replyMoves[static_cast<size_t>(tree.replyStart[i])];
  const int32_t* replyChecks = &tree.replyGivesCheck[replyIndexOf(tree, i, 1)];
  for (int32_t j = 1; j <= replyCount; ++j) {
    scan.exposedValue += pieceKindOf(after[bufferedTo(replies[j - 1])]);
    if (replyChecks[j - 1] == 1 && keptFollowUpsOf(choice, i, j).empty()) scan.allowsMate = true;
  }
  return scan;
}

// What the groups of features read about one candidate, worked out once.
struct Candidate {
  const GameContext& ctx;
  int32_t index;
  const Board& after;  // the position after the candidate
  std::string_view move;
  Square from;
  Square to;
  int32_t fileDistance;
  int32_t movedKind;
  int32_t capturedKind;
  int32_t replyCount;
  bool givesCheck;
  bool white;
  Side opponent;
  PieceCode ownPawn;
  PieceCode ownKing;
  int32_t forward;  // row step
  int32_t homeRow;
  TargetScan target;
  ReplyScan replies;
};

// The facts of candidate i of the analysed turn.
Candidate describeCandidate(const GameContext& ctx, int32_t i) {
  const CandidateTree& tree = ctx.analysis.tree;
  const Board& after = tree.candidateBoard[i];
  const std::string_view move = moveAt(ctx.rootMoves, i);
  const Square from = moveFrom(move), to = moveTo(move);
  const bool white = ctx.sideToMove == kWhite;
  return Candidate{.ctx = ctx,
                   .index = i,
                   .after = after,
                   .move = move,
                   .from = from,
                   .to = to,
                   .fileDistance = std::abs(fileOf(from) - fileOf(to)),
                   .movedKind = pieceKindOf(after[to]),
                   .capturedKind = pieceKindOf(ctx.board[to]),
                   .replyCount = replyCountOf(tree, i),
                   .givesCheck = tree.candidateGivesCheck[i] == 1,
                   .white = white,
                   .opponent = otherSide(ctx.sideToMove),
                   .ownPawn = white ? kWhitePawn : kBlackPawn,
                   .ownKing = white ? kWhiteKing : kBlackKing,
                   .forward = white ? -1 : 1,
                   .homeRow = white ? 7 : 0,
                   .target = scanTarget(tree, ctx.analysis.choice, i, to),
                   .replies = scanReplies(tree, ctx.analysis.choice, i, after)};
}

// The piece at (row, file) of board, empty off the board.
PieceCode pieceAt(const Board& board, int32_t row, int32_t file) {
  return geometry::onBoard(row, file) ? board[row * 8 + file] : kEmpty;
}

// Every value passes through double on its way to the single-precision slot.
void set(CandidateFeatures& features, int32_t slot, double value) { features[slot - 1] = static_cast<float>(value); }

// The kind of the piece taken, 0 for none.
void capturedKind(const Candidate& c, CandidateFeatures& features) { set(features, kCapturedKindSlot, c.capturedKind); }

// Check given, mate given, stalemate given, and a reply that mates the mover.
void checkAndMate(const Candidate& c, CandidateFeatures& features) {
  if (c.givesCheck) set(features, kGivesCheckSlot, 1);
  if (c.givesCheck && c.replyCount == 0) set(features, kMatesOpponentSlot, 99);
  if (c.replyCount == 0 && !c.givesCheck) set(features, kStalematesOpponentSlot, 98);
  if (c.replies.allowsMate) set(features, kAllowsMateSlot, -99);
}

// A knight leaving its home row (1), or landing on the a- or h-file (-1).
void knightDevelopment(const Candidate& c, CandidateFeatures& features) {
  if (c.movedKind != kKnight) return;
  int32_t development = 0;
  if (rowOf(c.from) == c.homeRow) development = 1;
  if (fileOf(c.to) == 0 || fileOf(c.to) == 7) development = -1;
  set(features, kKnightDevelopmentSlot, development);
}

// For a knight that no reply lands on, the kinds of the opponent's pieces above a knight that it attacks.
void knightFork(const Candidate& c, CandidateFeatures& features) {
  if (c.movedKind != kKnight || c.target.targetAttacked) return;
  int32_t fork = 0;
  for (const auto& [dRow, dFile] : kKnightJumps) {
    const PieceCode piece = pieceAt(c.after, rowOf(c.to) + dRow, fileOf(c.to) + dFile);
    if (pieceSideOf(piece) == c.opponent && pieceKindOf(piece) > kKnight) fork += pieceKindOf(piece);
  }
  set(features, kKnightForkSlot, fork);
}

// A bishop leaving its home row, and the knights three squares from its target along a row or file.
void bishopDevelopment(const Candidate& c, CandidateFeatures& features) {
  if (c.movedKind != kBishop) return;
  int32_t development = rowOf(c.from) == c.homeRow ? 1 : 0;
  for (const auto& [dRow, dFile] : kBishopKnightLines) {
    if (pieceKindOf(pieceAt(c.after, rowOf(c.to) + dRow, fileOf(c.to) + dFile)) == kKnight) development += 1;
  }
  set(features, kBishopDevelopmentSlot, development);
}

// The king moving two files.
void castles(const Candidate& c, CandidateFeatures& features) {
  if (c.movedKind == kKing && c.fileDistance == 2) set(features, kCastlesSlot, 3);
}

// A moved piece that a reply takes and no follow-up takes back: twice the kind it captured, less 10.
void hangingPenalty(const Candidate& c, CandidateFeatures& features) {
  if (c.target.targetAttacked && !c.target.targetDefended) {
    set(features, kHangingPenaltySlot, 2 * c.capturedKind - 10);
  }
}

// A capture of a piece of the same kind as the mover (1) or of a heavier one (10).
void tradeGain(const Candidate& c, CandidateFeatures& features) {
  int32_t gain = 0;
  if (c.capturedKind == c.movedKind) gain = 1;
  if (c.capturedKind > c.movedKind) gain = 10;
  set(features, kTradeGainSlot, gain);
}

// A pawn capturing (one file sideways) onto a square that no reply lands on.
void safePawnCapture(const Candidate& c, CandidateFeatures& features) {
  if (c.movedKind == kPawn && c.fileDistance == 1 && !c.target.targetAttacked) {
    set(features, kSafePawnCaptureSlot, 10);
  }
}

// A pawn with a piece of either side on a square diagonally in front of its target.
void pawnThreat(const Candidate& c, CandidateFeatures& features) {
  if (c.movedKind != kPawn) return;
  const int32_t row = rowOf(c.to), file = fileOf(c.to);
  if (pieceAt(c.after, row + c.forward, file - 1) != kEmpty || pieceAt(c.after, row + c.forward, file + 1) != kEmpty) {
    set(features, kPawnThreatSlot, 1);
  }
}

// The kinds of the mover's pieces that the replies land on, negated.
void exposure(const Candidate& c, CandidateFeatures& features) {
  set(features, kExposureSlot, -c.replies.exposedValue);
}

// A pawn's own pawns diagonally behind its target, less its own king diagonally behind its origin.
void pawnShelter(const Candidate& c, CandidateFeatures& features) {
  if (c.movedKind != kPawn) return;
  int32_t shelter = 0;
  for (const int32_t side : {-1, 1}) {
    if (pieceAt(c.after, rowOf(c.to) - c.forward, fileOf(c.to) + side) == c.ownPawn) shelter += 1;
    if (pieceAt(c.after, rowOf(c.from) - c.forward, fileOf(c.from) + side) == c.ownKing) shelter -= 1;
  }
  set(features, kPawnShelterSlot, shelter);
}

// How near the centre files a pawn lands.
void pawnCentrality(const Candidate& c, CandidateFeatures& features) {
  if (c.movedKind == kPawn) set(features, kPawnCentralitySlot, kCentralityByFile[fileOf(c.to)]);
}

// A fixed preference by the kind of the moved piece.
void pieceBias(const Candidate& c, CandidateFeatures& features) {
  set(features, kPieceBiasSlot, kBiasByKind[c.movedKind]);
}

// A tenth of the control of a pawn's target square, seen from the mover.
void pawnControl(const Candidate& c, CandidateFeatures& features) {
  if (c.movedKind != kPawn) return;
  const int32_t control = c.ctx.squareControl[c.to];
  // The product is made in double precision and only then stored as a single-precision slot.
  set(features, kPawnControlSlot, 0.1 * (c.white ? control : -control));
}

// The candidate undoing the mover's previous move (a game set up from a position knows only the moves since).
void moveReversal(const Candidate& c, CandidateFeatures& features) {
  const std::string& history = c.ctx.moveHistory;
  if (history.size() < 2 * kMoveTextLength) return;
  const std::string_view previous = std::string_view(history).substr(history.size() - 8, 4);
  const std::string_view move = c.move;
  if (previous[0] == move[2] && previous[1] == move[3] && previous[2] == move[0] && previous[3] == move[1]) {
    set(features, kMoveReversalSlot, -1);
  }
}

// After a pawn move, a pawn of the b- to g-file with the mover's pawns on both squares diagonally in front.
void pawnFormation(const Candidate& c, CandidateFeatures& features) {
  if (c.movedKind != kPawn) return;
  const SquareSet pawns = c.ctx.analysis.tree.candidateMasks[c.index].byCode[c.ownPawn];
  constexpr SquareSet kFilesBToG = 0x7E7E7E7E7E7E7E7EULL;
  const SquareSet flanked = c.white ? pawns & (pawns << 9) & (pawns << 7) : pawns & (pawns >> 7) & (pawns >> 9);
  if ((flanked & kFilesBToG) != 0) set(features, kPawnFormationSlot, -1);
}

}  // namespace

CandidateFeatures computeFeatures(const GameContext& ctx, int32_t i) {
  const Candidate candidate = describeCandidate(ctx, i);
  CandidateFeatures features{};
  capturedKind(candidate, features);
  checkAndMate(candidate, features);
  knightDevelopment(candidate, features);
  knightFork(candidate, features);
  bishopDevelopment(candidate, features);
  castles(candidate, features);
  hangingPenalty(candidate, features);
  tradeGain(candidate, features);
  safePawnCapture(candidate, features);
  pawnThreat(candidate, features);
  exposure(candidate, features);
  pawnShelter(candidate, features);
  pawnCentrality(candidate, features);
  pieceBias(candidate, features);
  pawnControl(candidate, features);
  moveReversal(candidate, features);
  pawnFormation(candidate, features);
  return features;
}
