// Any bytes as the page's stored game record: taken only when they are whole legal moves from a new
// game, and then replayed to exactly those moves.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/page/page_game.h"
#include "game/game_record.h"
#include "rules/san.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view moves(reinterpret_cast<const char*>(data), size);
  static PageGame game;
  if (!replayPageGame(moves, game)) return 0;
  const int32_t plies = moveCount(moves);
  if (moves.size() % kMoveTextLength != 0 || plies > kMaxRecordPlies) std::abort();
  if (game.ctx->moveHistory != moves || game.san.size() != static_cast<size_t>(plies) ||
      game.words.size() != game.san.size()) {
    std::abort();
  }
  // The rules' own notation agrees that every move was legal at its turn.
  std::vector<std::string_view> each;
  for (int32_t k = 1; k <= plies; ++k) each.push_back(moveAt(moves, k));
  std::vector<std::string> san;
  if (!sanOfMoves(each, san) || san != game.san) std::abort();
  return 0;
}
