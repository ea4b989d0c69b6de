// Any bytes as a move typed on the page: a flags byte (running, person to move, board flipped), a
// game record, the square clicked already and the typed text, the last three each ended by a line
// break. Either the clicks of one legal move, or one sentence and no click.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/page/page_game.h"

namespace {

// The text up to the next line break, taken off the front of rest.
std::string_view takeField(std::string_view& rest) {
  const size_t end = rest.find('\n');
  const std::string_view field = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return field;
}

Square squareClicked(bool flipped, ScreenPoint point) {
  GameContext turned;
  turned.boardFlipped = flipped;
  return squareAt(turned, point.x, point.y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string_view record = takeField(rest);
  const std::string_view pending = takeField(rest);
  const std::string_view text = takeField(rest);
  static PageGame game;
  if (!replayPageGame(record, game) && !replayPageGame("", game)) std::abort();
  PagePlay play;
  play.running = (flags & 1) != 0;
  play.personToMove = (flags & 2) != 0;
  play.flipped = (flags & 4) != 0;
  play.mode = game.ctx->sideToMove == kWhite ? humanWhite : humanBlack;
  const MoveText historyBefore = game.ctx->moveHistory;
  const TypedMoveClicks typed = clicksForTypedMove(game, play, pending, text);
  if (game.ctx->moveHistory != historyBefore) std::abort();
  if (typed.clicks.empty()) {
    if (typed.reason.empty() || typed.reason.back() != '.') std::abort();
    for (const char c : typed.reason) {
      if (static_cast<unsigned char>(c) < 0x20) std::abort();
    }
    return 0;
  }
  if (!typed.reason.empty() || (typed.clicks.size() != 2 && typed.clicks.size() != 3)) std::abort();
  if (!play.running || !play.personToMove || isGameOver(game.status)) std::abort();
  const size_t n = typed.clicks.size();
  char move[kMoveTextLength];
  writeMoveText(move, squareClicked(play.flipped, typed.clicks[n - 2]), squareClicked(play.flipped, typed.clicks[n - 1]));
  if (!listContains(game.ctx->legalMoves, std::string_view(move, kMoveTextLength))) std::abort();
  // A square clicked already is clicked once more first, to erase it.
  if (n == 3 && (pending.size() != 2 || squareClicked(play.flipped, typed.clicks[0]) != squareIndexOf(pending))) {
    std::abort();
  }
  return 0;
}
