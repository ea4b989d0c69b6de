// The per-turn arrays of the analysis as plain data: the candidate tree (the candidates, the opponent's
// replies) and the move choice (the kept follow-ups, the scores, the selection). search/ fills the
// tree, choice/ the rest; they are sized when a turn is analysed and released once its move is applied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "chess/bitboard.h"
#include "chess/board.h"

// Capacities that the per-turn arrays take on their first turn, enough for every position of ordinary
// play, so that later turns reuse them without allocating: candidates with entry 0, replies (and reply
// cells) of all candidates, moves of a list as text.
constexpr size_t kReservedCandidates = 256;
constexpr size_t kReservedReplies = 8192;
constexpr size_t kReservedListText = 1024;

// Reserves capacity once; a larger turn still grows the array.
template <typename Array>
void reserveAtLeast(Array& array, size_t capacity) {
  if (array.capacity() < capacity) array.reserve(capacity);
}

// Empties arrays for the next turn; clear() keeps their capacity, so that turn allocates nothing.
template <typename... Arrays>
void clearKeepingCapacity(Arrays&... arrays) {
  (arrays.clear(), ...);
}

// Where entry (i, j), both from 1, sits in an array of rows of rowLength entries, one row per candidate:
// the layout of every per-reply array.
inline size_t cellIndexOf(int32_t rowLength, int32_t i, int32_t j) {
  return static_cast<size_t>(i - 1) * static_cast<size_t>(rowLength) + static_cast<size_t>(j - 1);
}

// Candidates count from 1: the level-1 arrays hold n + 1 entries and entry 0 stays zero.
// The replies are kept as (from, to) pairs, candidate after candidate; the positions after them are made
// on demand (replyPositionOf), as nothing on the way to the choice reads them all.
// replyGivesCheck is rectangular, n rows of maxReplies entries; read it through replyIndexOf.
struct CandidateTree {
  int32_t candidateCount = 0;
  std::vector<Board> candidateBoard;
  std::vector<PieceMasks> candidateMasks;  // the piece masks of candidateBoard
  std::vector<int32_t> candidateGivesCheck;
  std::vector<CastlingFlags> candidateCastlingRights;
  std::vector<CastlingFlags> candidateOpponentCastleOk;
  // The opponent's legal replies to candidate i are replyMoves[replyStart[i]] up to replyStart[i + 1].
  std::vector<uint16_t> replyMoves;
  std::vector<int32_t> replyStart;
  int32_t maxReplies = 0;
  std::vector<int32_t> replyGivesCheck;
};

// Where reply j (from 1) of candidate i (from 1) sits in the rectangular reply arrays.
inline size_t replyIndexOf(const CandidateTree& tree, int32_t i, int32_t j) {
  return cellIndexOf(tree.maxReplies, i, j);
}

inline int32_t replyCountOf(const CandidateTree& tree, int32_t i) {
  return tree.replyStart[i + 1] - tree.replyStart[i];
}

// Reply j (from 1) of candidate i as a (from, to) pair.
inline uint16_t replyOf(const CandidateTree& tree, int32_t i, int32_t j) {
  return tree.replyMoves[static_cast<size_t>(tree.replyStart[i] + j - 1)];
}

// Where one kept follow-up list lies in MoveChoice::followUpMoves.
struct FollowUpSpan {
  uint32_t start = 0;
  uint32_t length = 0;
};

struct MoveChoice {
  int32_t candidateCount = 0;
  // What the features read of the follow-up lists, (i, j) for candidate i and reply j, both from 1: after
  // the first reply onto the candidate's target square, the first follow-up onto the target (does one
  // take back?); after a reply that gives check, the first follow-up (is there one?), when none lands on
  // the target. Each kept list holds that one move or none. They are stored back to back as (from, to)
  // pairs; followUpSpan is rectangular like the tree's reply arrays, with maxReplies entries per
  // candidate, and the other entries are empty.
  int32_t maxReplies = 0;
  std::vector<uint16_t> followUpMoves;
  std::vector<FollowUpSpan> followUpSpan;
  std::vector<int32_t> candidateScore;  // entries 1..candidateCount; entry 0 stays zero
  int32_t bestScore = 0;
  MoveList bestMoves;
};

// The kept follow-ups (i, j) as (from, to) pairs; empty for a list the features do not read.
inline std::span<const uint16_t> keptFollowUpsOf(const MoveChoice& choice, int32_t i, int32_t j) {
  const FollowUpSpan span = choice.followUpSpan[cellIndexOf(choice.maxReplies, i, j)];
  return std::span<const uint16_t>(choice.followUpMoves).subspan(span.start, span.length);
}

struct TurnAnalysis {
  CandidateTree tree;
  MoveChoice choice;
};
