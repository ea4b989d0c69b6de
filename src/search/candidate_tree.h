// The computer's two-level look-ahead: every candidate (legal move of the mover) with the opponent's
// legal replies and the position after each reply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/board.h"
#include "rules/bitboard.h"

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

// Candidates count from 1: the level-1 arrays hold n + 1 entries and entry 0 stays zero.
// The replies are kept as (from, to) pairs, candidate after candidate; their text and the positions
// after them are made on demand (repliesOf, replyBoardOf), as nothing on the way to the choice reads them.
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
  return static_cast<size_t>(i - 1) * static_cast<size_t>(tree.maxReplies) + static_cast<size_t>(j - 1);
}

inline int32_t replyCountOf(const CandidateTree& tree, int32_t i) {
  return tree.replyStart[i + 1] - tree.replyStart[i];
}

// Reply j (from 1) of candidate i as a (from, to) pair.
inline uint16_t replyOf(const CandidateTree& tree, int32_t i, int32_t j) {
  return tree.replyMoves[static_cast<size_t>(tree.replyStart[i] + j - 1)];
}

// The legal replies of candidate i as a move list, in generation order.
MoveList repliesOf(const CandidateTree& tree, int32_t i);

// The board after candidate i and its reply j, with its piece masks; all empty beyond i's replies.
void replyPositionOf(const CandidateTree& tree, int32_t i, int32_t j, Board& board, PieceMasks& masks);
Board replyBoardOf(const CandidateTree& tree, int32_t i, int32_t j);

// Builds the whole tree over legalMoves (the mover's legal moves on board), reading nothing else of the
// game: candidate positions, the opponent's legal replies, then the reply positions.
void buildCandidateTree(const Board& board, const CastlingFlags& castlingRights, int32_t sideToMove,
                        std::string_view legalMoves, CandidateTree& tree);

// The three stages of buildCandidateTree, in the order it runs them.
void expandCandidates(const Board& board, const CastlingFlags& castlingRights, int32_t sideToMove,
                      std::string_view legalMoves, CandidateTree& tree);
void generateReplies(const CastlingFlags& castlingRights, int32_t sideToMove, CandidateTree& tree);
void expandReplies(int32_t sideToMove, CandidateTree& tree);

// Empties every array; their storage is kept for the next turn, which sizes them afresh.
void releaseCandidateTree(CandidateTree& tree);
