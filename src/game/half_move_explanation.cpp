// Replaying a game to one of its turns and explaining the choice there.
#include "game/half_move_explanation.h"

#include <memory>

#include "game/game_driver.h"

namespace {

// Explains half-move index of the game begun in ctx.
bool explainFrom(GameContext& ctx, std::span<const std::string_view> moves, size_t index, PlayedBy by,
                 ChoiceExplanation& out) {
  for (size_t k = 0;; ++k) {
    beginTurn(ctx);
    if (isGameOver(statusOf(ctx))) return false;
    if (k == index) break;
    if (!playTurnMove(ctx, moves[k])) return false;
  }
  if (!listContains(ctx.legalMoves, moves[index])) return false;
  analyseTurn(ctx);
  const bool choiceItself = by == PlayedBy::computer && moves[index] == ctx.chosenMove;
  out = choiceItself ? explainChoice(ctx) : explainPlayedMove(ctx, moves[index]);
  releaseTurnAnalysis(ctx);
  return true;
}

}  // namespace

bool explainHalfMove(std::span<const std::string_view> moves, size_t index, PlayedBy by, ChoiceExplanation& out) {
  if (index >= moves.size()) return false;
  // A game's context is large: on the heap, not on the caller's stack.
  const auto ctx = std::make_unique<GameContext>();
  initGameContext(*ctx);
  startNewGame(*ctx);
  return explainFrom(*ctx, moves, index, by, out);
}

bool explainHalfMoveFrom(const FenPosition& start, std::span<const std::string_view> moves, size_t index, PlayedBy by,
                         ChoiceExplanation& out) {
  if (index >= moves.size()) return false;
  const auto ctx = std::make_unique<GameContext>();
  initGameContext(*ctx);
  startGameFromPosition(*ctx, start);
  return explainFrom(*ctx, moves, index, by, out);
}
