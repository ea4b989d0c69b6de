// Looking the game's history up in the opening book.
#include "choice/opening_book.h"

BookEntry bookEntryOf(const GameContext& ctx) {
  // The book is keyed by the moves from the initial position; a set-up position has none.
  if (ctx.setUpPosition) return {};
  if (ctx.plyCount == 0) return {kBookFirstMove, 0};
  if (ctx.plyCount > 3) return {};
  const size_t played = static_cast<size_t>(ctx.plyCount) * kMoveTextLength;
  for (size_t k = 0; k < kOpeningBook.size(); ++k) {
    const std::string_view line = kOpeningBook[k];
    if (line.substr(0, played) == ctx.moveHistory) {
      return {line.substr(played, kMoveTextLength), static_cast<int32_t>(k + 1)};
    }
  }
  return {};
}

void consultBook(GameContext& ctx) {
  if (const std::string_view move = bookMoveOf(ctx); !move.empty()) ctx.chosenMove = move;
}
