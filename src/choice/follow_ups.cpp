// The follow-up ply over the reply positions of the candidate tree, computed where the features read it.
#include "choice/follow_ups.h"

#include "rules/legality.h"
#include "search/candidate_tree.h"

namespace {

// The first follow-up of (i, j) that lands on a square of onto, when there is one.
void firstFollowUpOf(const GameContext& ctx, int32_t i, int32_t j, SquareSet onto, MoveBuffer& out) {
  const CandidateTree& tree = ctx.analysis.tree;
  out.count = 0;
  if (j < 1 || j > replyCountOf(tree, i)) return;
  Board board;
  PieceMasks masks;
  replyPositionOf(tree, i, j, board, masks);
  // The game's en passant context stands: the last move actually played, not the reply.
  collectFirstLegalMove(board, masks, ctx.sideToMove, tree.candidateCastlingRights[i], ctx.enPassantFile, ctx.lastMove,
                        onto, out);
}

}  // namespace

void expandFollowUps(GameContext& ctx) {
  const CandidateTree& tree = ctx.analysis.tree;
  MoveChoice& choice = ctx.analysis.choice;
  choice.candidateCount = moveCount(ctx.rootMoves);
  choice.maxReplies = tree.maxReplies;
  reserveAtLeast(choice.followUpMoves, kReservedReplies);
  reserveAtLeast(choice.followUpSpan, kReservedReplies);
  choice.followUpMoves.clear();
  choice.followUpSpan.assign(static_cast<size_t>(choice.candidateCount) * static_cast<size_t>(choice.maxReplies),
                             FollowUpSpan{});
  MoveBuffer moves;
  for (int32_t i = 1; i <= choice.candidateCount; ++i) {
    const Square target = moveTo(moveAt(ctx.rootMoves, i));
    bool targetSeen = false;
    for (int32_t j = 1; j <= replyCountOf(tree, i); ++j) {
      const size_t cell = replyIndexOf(tree, i, j);
      const bool firstOntoTarget = !targetSeen && bufferedTo(replyOf(tree, i, j)) == target;
      targetSeen = targetSeen || firstOntoTarget;
      if (!firstOntoTarget && tree.replyGivesCheck[cell] == 0) continue;
      // The defence test asks only whether a follow-up lands on the target, the mate test only whether
      // there is one: the first such move answers each.
      firstFollowUpOf(ctx, i, j, firstOntoTarget ? bitOf(target) : kAllSquares, moves);
      if (moves.count == 0 && firstOntoTarget && tree.replyGivesCheck[cell] == 1) {
        firstFollowUpOf(ctx, i, j, kAllSquares, moves);
      }
      choice.followUpSpan[cell] = {static_cast<uint32_t>(choice.followUpMoves.size()),
                                   static_cast<uint32_t>(moves.count)};
      choice.followUpMoves.insert(choice.followUpMoves.end(), moves.moves.begin(), moves.moves.begin() + moves.count);
    }
  }
}
