// The follow-up ply over the reply positions of the candidate tree.
#include "choice/follow_ups.h"

#include "rules/legality.h"

void expandFollowUps(GameContext& ctx) {
  const CandidateTree& tree = ctx.analysis.tree;
  MoveChoice& choice = ctx.analysis.choice;
  choice.candidateCount = moveCount(ctx.rootMoves);
  choice.maxReplies = tree.maxReplies;
  choice.followUpText.clear();
  choice.followUpSpan.assign(static_cast<size_t>(choice.candidateCount) * static_cast<size_t>(choice.maxReplies),
                             TextSpan{});
  TurnRules rules;
  for (int32_t i = 1; i <= choice.candidateCount; ++i) {
    const CastlingFlags& rights = tree.candidateCastlingRights[i];
    for (int32_t j = 1; j <= replyCountOf(tree, i); ++j) {
      const size_t cell = replyIndexOf(tree, i, j);
      // The game's en passant context stands: the last move actually played, not the reply.
      runTurnPipeline(tree.replyBoard[cell], ctx.sideToMove, rights, ctx.enPassantFile, ctx.lastMove, rules);
      choice.followUpSpan[cell] = {static_cast<uint32_t>(choice.followUpText.size()),
                                   static_cast<uint32_t>(rules.legalMoves.size())};
      choice.followUpText += rules.legalMoves;
    }
  }
}
