// quirval in a web page: the game of the window, run by the page, and the page's door (web_page.h).
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <utility>

#include "app/page/page_game.h"
#include "app/page/web_page.h"
#include "game/players.h"
#include "loop/game_loop.h"
#include "rules/move_words.h"
#include "ui/move_entry.h"
#include "ui/screen_map.h"

namespace {

// The program's context and picture live for the page's whole life: the door reads the game in them
// while the program waits, and after it has ended.
GameContext ctx;
Canvas canvas;
bool running = false;

// The game handed in by quirval_page_take_up for the next start.
std::string movesToTakeUp;
GameToTakeUp toTakeUp;

// The replay of the game in play, redone only when its moves have changed.
PageGame& shownGame() {
  static PageGame game;
  static std::string replayed = "-";
  if (replayed != ctx.moveHistory) {
    replayPageGame(ctx.moveHistory, game);
    replayed = ctx.moveHistory;
  }
  return game;
}

PagePlay playNow(const PageGame& game) {
  PagePlay play;
  play.mode = ctx.gameMode;
  play.flipped = ctx.boardFlipped;
  play.running = running;
  play.personToMove = running && !isGameOver(game.status) && !computerToMove(ctx);
  return play;
}

// A text handed out to the page, kept until the next call that hands out the same kind of text.
const char* handOut(std::string& kept, std::string text) {
  kept = std::move(text);
  return kept.c_str();
}

ScreenPoint middleOf(const ScreenRect& r) { return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* quirval_page_state() {
  static std::string kept;
  const PageGame& game = shownGame();
  return handOut(kept, pageStateJson(game, playNow(game)));
}

EMSCRIPTEN_KEEPALIVE const char* quirval_page_play(const char* text) {
  static std::string kept;
  const PageGame& game = shownGame();
  // The square of a move half entered by clicks: the game clears lastMove when an entry begins.
  const std::string_view pending = ctx.lastMove.size() == 2 ? std::string_view(ctx.lastMove) : std::string_view();
  const TypedMoveClicks typed = clicksForTypedMove(game, playNow(game), pending, text);
  for (const ScreenPoint& click : typed.clicks) quirval_web_queue_click(click.x, click.y);
  return handOut(kept, typed.reason);
}

EMSCRIPTEN_KEEPALIVE int32_t quirval_page_press(int32_t button) {
  static constexpr ScreenRect kButtons[] = {kWhiteGameButton, kBlackGameButton, kAutoButton, kExitButton};
  if (!running || button < pageNewGameAsWhite || button > pageEnd) return 0;
  const PageGame& game = shownGame();
  if (ctx.gameMode == autoPlay && !isGameOver(game.status)) {
    if (button != pageEnd) return 0;
    quirval_web_queue_key("\x1b");
    return 1;
  }
  const ScreenPoint middle = middleOf(kButtons[button]);
  quirval_web_queue_click(middle.x, middle.y);
  return 1;
}

EMSCRIPTEN_KEEPALIVE const char* quirval_page_board() {
  static std::string kept;
  return handOut(kept, boardInWords(shownGame().ctx->board));
}

EMSCRIPTEN_KEEPALIVE const char* quirval_page_pgn(const char* white, const char* black, const char* date) {
  static std::string kept;
  return handOut(kept, pagePgn(shownGame(), white, black, date));
}

EMSCRIPTEN_KEEPALIVE int32_t quirval_page_take_up(const char* moves, int32_t mode, int32_t flipped) {
  static PageGame check;
  movesToTakeUp.clear();
  toTakeUp = GameToTakeUp{};
  const std::string_view record(moves);
  if (mode < humanWhite || mode > autoPlay || flipped < 0 || flipped > 1 || !replayPageGame(record, check)) return 0;
  movesToTakeUp.assign(record);
  toTakeUp.moves = movesToTakeUp;
  toTakeUp.mode = static_cast<GameMode>(mode);
  toTakeUp.flipped = flipped == 1;
  return 1;
}
}

int main() {
  const std::string moves = std::exchange(movesToTakeUp, std::string());
  GameToTakeUp first = std::exchange(toTakeUp, GameToTakeUp{});
  first.moves = moves;
  running = true;
  std::string error;
  const bool ran = runQuirval(ctx, canvas, error, first);
  running = false;
  if (!ran) {
    std::fprintf(stderr, "quirval: cannot open the game window: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
