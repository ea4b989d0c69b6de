// quirval in a web page: the game of the window, run by the page, and the page's door (web_page.h).
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "app/page/page_game.h"
#include "app/page/web_page.h"
#include "game/game_record.h"
#include "game/players.h"
#include "loop/game_loop.h"
#include "rules/move_words.h"
#include "ui/move_entry.h"
#include "ui/screen_map.h"

namespace {

// The canvas's buttons in the order of PageButton.
constexpr ScreenRect kButtons[] = {kWhiteGameButton, kBlackGameButton, kAutoButton, kExitButton};

// Everything the page's program keeps. The context and the picture live for the page's whole life: the
// door reads the game in them while the program waits, and after it has ended.
struct Page {
  GameContext ctx;
  Canvas canvas;
  bool running = false;
  // The game that quirval_page_take_up handed in for the next start, its FEN and moves kept here, and
  // the FEN that quirval_page_take_up_fen handed in for that call.
  std::string fenHandedIn;
  std::string fenToTakeUp;
  std::string movesToTakeUp;
  GameToTakeUp toTakeUp;
  // The FEN the game taken up at the start was set up from: the game's start while it goes on.
  std::string startFen;
  // The replay of the game in play and the start and moves it was made from, redone only when they
  // change.
  PageGame shown;
  std::string shownFen;
  std::string shownMoves = "-";
  // The texts handed out, one a door function, each kept until that function's next call.
  std::string state;
  std::string played;
  std::string board;
  std::string pgn;
  std::string record;
  std::string recordPgn;
};

Page page;

// The FEN the game in play began from: a new game (the buttons, the next game) is never set up.
std::string_view startOfGame() { return page.ctx.setUpPosition ? std::string_view(page.startFen) : std::string_view(); }

const PageGame& shownGame() {
  if (page.shownMoves != page.ctx.moveHistory || page.shownFen != startOfGame()) {
    replayPageGame(page.ctx.moveHistory, page.shown, startOfGame());
    page.shownMoves = page.ctx.moveHistory;
    page.shownFen.assign(startOfGame());
  }
  return page.shown;
}

std::array<bool, 2> peopleNow(const PageGame& game) { return sidesOfPeople(page.ctx, isGameOver(game.status)); }

PagePlay playNow(const PageGame& game) {
  PagePlay play;
  play.mode = page.ctx.gameMode;
  play.flipped = page.ctx.boardFlipped;
  play.running = page.running;
  play.personToMove = page.running && !isGameOver(game.status) && !computerToMove(page.ctx);
  play.choosers = page.ctx.choosers;
  play.people = peopleNow(game);
  return play;
}

const char* handOut(std::string& kept, std::string text) {
  kept = std::move(text);
  return kept.c_str();
}

ScreenPoint middleOf(const ScreenRect& r) { return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2}; }

// The length bytes handed in at text, whatever they hold: a zero byte among them is the reader's to
// refuse, not the end of the text.
std::string_view handedIn(const char* text, int32_t length) {
  return length > 0 ? std::string_view(text, static_cast<size_t>(length)) : std::string_view();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* quirval_page_state() {
  const PageGame& game = shownGame();
  return handOut(page.state, pageStateJson(game, playNow(game)));
}

EMSCRIPTEN_KEEPALIVE const char* quirval_page_play(const char* text, int32_t length) {
  const PageGame& game = shownGame();
  const EntryInput input = entryInputOf(page.ctx, isGameOver(game.status));
  const TypedMoveClicks typed =
      clicksForTypedMove(game, playNow(game), input.halfEnteredSquare, handedIn(text, length));
  for (const ScreenPoint& click : typed.clicks) quirval_web_queue_click(click.x, click.y);
  return handOut(page.played, typed.reason);
}

EMSCRIPTEN_KEEPALIVE int32_t quirval_page_press(int32_t button) {
  if (!page.running || button < pageNewGameAsWhite || button > pageEnd) return 0;
  if (entryInputOf(page.ctx, isGameOver(shownGame().status)).onlyEscape) {
    if (button != pageEnd) return 0;
    quirval_web_queue_key("\x1b");
    return 1;
  }
  const ScreenPoint middle = middleOf(kButtons[button]);
  quirval_web_queue_click(middle.x, middle.y);
  return 1;
}

EMSCRIPTEN_KEEPALIVE const char* quirval_page_board() {
  return handOut(page.board, boardInWords(shownGame().ctx->board));
}

EMSCRIPTEN_KEEPALIVE const char* quirval_page_pgn(const char* date) {
  const PageGame& game = shownGame();
  return handOut(page.pgn, pagePgn(game, peopleNow(game), date));
}

EMSCRIPTEN_KEEPALIVE void quirval_page_take_up_fen(const char* fen) { page.fenHandedIn.assign(fen); }

EMSCRIPTEN_KEEPALIVE int32_t quirval_page_take_up(const char* moves, int32_t length, int32_t mode, int32_t flipped,
                                                  int32_t people) {
  const std::string_view record = handedIn(moves, length);
  const std::string fen = std::exchange(page.fenHandedIn, std::string());
  // The game in play is never replaced under the running program.
  if (page.running) return 0;
  page.fenToTakeUp.clear();
  page.movesToTakeUp.clear();
  page.toTakeUp = GameToTakeUp{};
  const bool known =
      mode >= humanWhite && mode <= autoPlay && flipped >= 0 && flipped <= 1 && people >= 0 && people <= 3;
  // The record's check is the page's view of it: the program's start finds it replayed already.
  page.shownMoves = "-";
  if (!known || !replayPageGame(record, page.shown, fen)) return 0;
  page.fenToTakeUp = fen;
  page.movesToTakeUp.assign(record);
  page.shownFen = fen;
  page.shownMoves = page.movesToTakeUp;
  page.toTakeUp.moves = page.movesToTakeUp;
  page.toTakeUp.mode = static_cast<GameMode>(mode);
  page.toTakeUp.flipped = flipped == 1;
  page.toTakeUp.people = {(people & 1) != 0, (people & 2) != 0};
  return 1;
}

// ---- Games kept.

EMSCRIPTEN_KEEPALIVE const char* quirval_page_record(const char* moves, const char* fen) {
  return handOut(page.record, pageRecordJson(moves, fen));
}

EMSCRIPTEN_KEEPALIVE const char* quirval_page_record_pgn(const char* moves, int32_t people, const char* date,
                                                         const char* fen) {
  return handOut(page.recordPgn, pageRecordPgn(moves, {(people & 1) != 0, (people & 2) != 0}, date, fen));
}
}

int main() {
  const std::string moves = std::exchange(page.movesToTakeUp, std::string());
  page.startFen = std::exchange(page.fenToTakeUp, std::string());
  GameToTakeUp first = std::exchange(page.toTakeUp, GameToTakeUp{});
  first.fen = page.startFen;
  first.moves = moves;
  page.running = true;
  std::string error;
  const bool ran = runQuirval(page.ctx, page.canvas, error, first);
  page.running = false;
  if (!ran) {
    std::fputs(("quirval: cannot open the game window: " + error + "\n").c_str(), stderr);
    return 1;
  }
  return 0;
}
