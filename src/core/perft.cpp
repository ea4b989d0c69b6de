// Perft over the turn pipeline and the game's own move application (repetition is not considered).
#include "core/perft.h"

#include "core/move_apply.h"
#include "rules/legality.h"

namespace {

// Works on a copy, so each sibling move starts from the same untouched parent.
PerftPosition childOf(const PerftPosition& position, std::string_view move) {
  PerftPosition child = position;
  MoveEffects effects;
  playMove(child.board, child.castlingRights, position.sideToMove, moveFrom(move), moveTo(move), effects);
  // Replaces the parent's file with the one this move produced, so an old en passant chance is not
  // carried over.
  child.enPassantFile = effects.enPassantFile;
  child.sideToMove = 1 - position.sideToMove;
  child.lastMove.assign(move);
  return child;
}

void legalMovesOf(const PerftPosition& position, TurnRules& rules) {
  runTurnPipeline(position.board, position.sideToMove, position.castlingRights, position.enPassantFile,
                  position.lastMove, rules);
}

// One list buffer per depth, reused across the whole count.
uint64_t countLeaves(const PerftPosition& position, int32_t depth, std::vector<TurnRules>& lists) {
  if (depth == 0) return 1;
  // The recursion below uses only lower indices, so it cannot overwrite the list this loop is
  // still walking.
  TurnRules& rules = lists[depth];
  legalMovesOf(position, rules);
  // The last ply is counted from the list without playing its moves: 20 legal moves give 20
  // leaves. A position with no legal moves gives 0, so a line that ends early adds nothing.
  if (depth == 1) return static_cast<uint64_t>(moveCount(rules.legalMoves));
  uint64_t leaves = 0;
  for (int32_t k = 1; k <= moveCount(rules.legalMoves); ++k) {
    leaves += countLeaves(childOf(position, moveAt(rules.legalMoves, k)), depth - 1, lists);
  }
  return leaves;
}

}  // namespace

PerftPosition perftPositionOf(const GameContext& ctx) {
  return PerftPosition{ctx.board, ctx.sideToMove, ctx.castlingRights, ctx.enPassantFile, ctx.lastMove};
}

// depth must not be negative, as it sizes and indexes the lists; depth 0 counts the position
// itself and gives 1.
uint64_t perft(const PerftPosition& position, int32_t depth) {
  std::vector<TurnRules> lists(static_cast<size_t>(depth) + 1);
  return countLeaves(position, depth, lists);
}

std::vector<std::pair<MoveText, uint64_t>> perftDivide(const PerftPosition& position, int32_t depth) {
  std::vector<std::pair<MoveText, uint64_t>> divide;
  if (depth <= 0) return divide;
  TurnRules rules;
  legalMovesOf(position, rules);
  // The root has its own list, so depth slots are enough: for depth 3 the recursion starts at
  // index 2.
  std::vector<TurnRules> lists(static_cast<size_t>(depth));
  for (int32_t k = 1; k <= moveCount(rules.legalMoves); ++k) {
    const MoveText move(moveAt(rules.legalMoves, k));
    divide.emplace_back(move, countLeaves(childOf(position, move), depth - 1, lists));
  }
  return divide;
}
