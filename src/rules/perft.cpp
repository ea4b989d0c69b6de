// Perft over the turn pipeline and the game's own move application (repetition is not considered).
#include "rules/perft.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "rules/legality.h"
#include "rules/move_apply.h"

namespace {

// A position of the count with its piece masks, kept up to date move by move instead of rebuilt.
struct PerftNode {
  Board board{};
  PieceMasks masks;
  Side sideToMove = kWhite;
  CastlingFlags castlingRights{};
  int32_t enPassantFile = 0;
  char lastMove[kMoveTextLength] = {};
  size_t lastMoveLength = 0;

  std::string_view lastMoveText() const { return std::string_view(lastMove, lastMoveLength); }
};

// The count's root node: the position with its piece masks.
PerftNode nodeOf(const Position& position) {
  PerftNode node;
  node.board = position.board;
  node.masks = piecesOf(position.board);
  node.sideToMove = position.sideToMove;
  node.castlingRights = position.castlingRights;
  node.enPassantFile = position.enPassantFile;
  node.lastMoveLength = std::min(position.lastMove.size(), sizeof(node.lastMove));
  position.lastMove.copy(node.lastMove, node.lastMoveLength);
  // A last move of another length never matches an advance; keep it unmatched.
  if (position.lastMove.size() != kMoveTextLength) node.lastMoveLength = 0;
  return node;
}

// The node after from-to, played as the game plays it, with its masks updated for the move alone.
void childOf(const PerftNode& node, Square from, Square to, PerftNode& child) {
  child.board = node.board;
  child.castlingRights = node.castlingRights;
  MoveEffects effects;
  child.enPassantFile = playMove(child.board, child.castlingRights, node.sideToMove, from, to, effects);
  child.masks = node.masks;
  updateMasksForMove(child.masks, node.board, child.board, from, to);
  child.sideToMove = otherSide(node.sideToMove);
  writeMoveText(child.lastMove, from, to);
  child.lastMoveLength = kMoveTextLength;
}

// The legal moves of the node's side to move, by the turn pipeline.
void collectNodeMoves(const PerftNode& node, MoveBuffer& moves) {
  collectLegalMoves(node.board, node.masks, node.sideToMove, node.castlingRights, node.enPassantFile,
                    node.lastMoveText(), moves);
}

// The last ply is counted in bulk; one move buffer and one child per depth, reused across the count.
struct PerftScratch {
  std::vector<MoveBuffer> moves;
  std::vector<PerftNode> children;
};

// The leaves depth plies below node.
uint64_t countLeaves(const PerftNode& node, int32_t depth, PerftScratch& scratch) {
  if (depth == 0) return 1;
  if (depth == 1) {
    return static_cast<uint64_t>(countLegalMoves(node.board, node.masks, node.sideToMove, node.castlingRights,
                                                 node.enPassantFile, node.lastMoveText()));
  }
  MoveBuffer& moves = scratch.moves[depth];
  PerftNode& child = scratch.children[depth];
  collectNodeMoves(node, moves);
  uint64_t leaves = 0;
  for (int32_t k = 0; k < moves.count; ++k) {
    childOf(node, bufferedFrom(moves.moves[k]), bufferedTo(moves.moves[k]), child);
    leaves += countLeaves(child, depth - 1, scratch);
  }
  return leaves;
}

PerftScratch scratchFor(int32_t depth) {
  const size_t levels = static_cast<size_t>(depth) + 1;
  return PerftScratch{std::vector<MoveBuffer>(levels), std::vector<PerftNode>(levels)};
}

}  // namespace

uint64_t perft(const Position& position, int32_t depth) {
  if (depth <= 0) return 1;
  PerftScratch scratch = scratchFor(depth);
  return countLeaves(nodeOf(position), depth, scratch);
}
