// The analysis's lists written out whole, from the tree and the rules.
#include "support/analysis_lists.h"

#include "rules/legality.h"
#include "search/candidate_tree.h"

// Turns move buffers, replies from the candidate tree and the positions behind them into text move
// lists and boards. Buffer entries count from 0, while list positions and replies count from 1, so
// 0 is free to mean not found.
int32_t moveIndexOf(std::string_view list, std::string_view move) {
  for (int32_t k = 1; k <= moveCount(list); ++k) {
    if (moveAt(list, k) == move) return k;
  }
  return 0;
}

MoveList moveListOf(const MoveBuffer& moves) {
  MoveList list;
  for (int32_t k = 0; k < moves.count; ++k) appendMove(list, bufferedFrom(moves.moves[k]), bufferedTo(moves.moves[k]));
  return list;
}

MoveList repliesOf(const CandidateTree& tree, int32_t i) {
  MoveList list;
  for (int32_t j = 1; j <= replyCountOf(tree, i); ++j) {
    const uint16_t reply = replyOf(tree, i, j);
    appendMove(list, bufferedFrom(reply), bufferedTo(reply));
  }
  return list;
}

Board replyBoardOf(const CandidateTree& tree, int32_t i, int32_t j) {
  Board board;
  PieceMasks masks;
  replyPositionOf(tree, i, j, board, masks);
  return board;
}

MoveList followUpMovesOf(const GameContext& ctx, int32_t i, int32_t j) {
  const CandidateTree& tree = ctx.analysis.tree;
  // Checked before any position is built, so reply 0 or one past the count gives an empty list.
  if (j < 1 || j > replyCountOf(tree, i)) return {};
  Board board;
  PieceMasks masks;
  replyPositionOf(tree, i, j, board, masks);
  MoveBuffer moves;
  // A candidate and a reply are two moves, so the same side moves again and sideToMove goes in
  // unchanged.
  collectLegalMoves(board, masks, ctx.sideToMove, tree.candidateCastlingRights[i], ctx.enPassantFile, ctx.lastMove,
                    moves);
  return moveListOf(moves);
}
