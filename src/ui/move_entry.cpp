// Move entry by clicks or by the computer's choice, and the wait after a game.
#include "ui/move_entry.h"

#include "ui/board_view.h"
#include "ui/side_panel.h"

namespace {

// How long a waiting loop blocks between polls when nothing happens. Every input event ends the wait
// at once, so this bounds only the idle wake-ups, not how fast a click is answered.
constexpr int32_t kPollIntervalMs = 100;

// The left button alone, on a poll that succeeded.
bool leftClick(const MouseState& mouse) { return mouse.ok && mouse.buttons == 1; }

// The button at pixel (x, y) as a request, or none.
Request buttonRequestAt(int32_t x, int32_t y) {
  if (inside(kWhiteGameButton, x, y)) return Request::newGameAsWhite;
  if (inside(kBlackGameButton, x, y)) return Request::newGameAsBlack;
  if (inside(kAutoButton, x, y)) return Request::autoPlay;
  if (inside(kExitButton, x, y)) return Request::quit;
  return Request::none;
}

// Shows what was drawn, then blocks until input arrives or the poll interval has passed.
void waitForInput(Canvas& canvas) {
  presentIfChanged(canvas);
  platformWait(kPollIntervalMs);
}

// Polls until no button is held (a failed poll keeps waiting).
void waitForRelease(Canvas& canvas) {
  while (platformPollMouse().buttons != 0) waitForInput(canvas);
}

// One click of the person: a board square appended to lastMove (none), or a button or escape.
Request pollPerson(GameContext& ctx, Canvas& canvas) {
  for (;;) {
    if (escapeAsked()) return Request::quit;
    const MouseState mouse = platformPollMouse();
    if (leftClick(mouse)) {
      if (inside(kBoardRect, mouse.x, mouse.y)) {
        appendSquareName(ctx.lastMove, squareAt(ctx, mouse.x, mouse.y));
        return Request::none;
      }
      const Request button = buttonRequestAt(mouse.x, mouse.y);
      if (button != Request::none) return button;
    }
    waitForInput(canvas);
  }
}

}  // namespace

bool escapeAsked() {
  const std::string key = platformReadKey();
  // Nothing pending: no Escape behind it either.
  return !key.empty() && (key == kEscapeKey || platformEscapePending());
}

Request takeMove(GameContext& ctx, Canvas& canvas) {
  ctx.lastMove.clear();
  for (int32_t stage = 0; stage < 2; ++stage) {
    if (computerToMove(ctx)) {
      ctx.lastMove = ctx.chosenMove;
    } else {
      const Request request = pollPerson(ctx, canvas);
      // The click that starts a game must not reach the new game's first entry as a square.
      if (request == Request::newGameAsWhite || request == Request::newGameAsBlack) waitForRelease(canvas);
      if (request != Request::none) return request;
      // Every square the person clicks is one click, even when the move equals the computer's choice.
      waitForRelease(canvas);
    }
    drawTextIn(canvas, kMoveText.x, kMoveText.y, ctx.lastMove, inkColour);
  }
  return Request::none;
}

EntryInput entryInputOf(const GameContext& ctx, bool gameOver) {
  EntryInput input;
  input.onlyEscape = ctx.gameMode == autoPlay && !gameOver;
  if (ctx.lastMove.size() == 2) input.halfEnteredSquare = ctx.lastMove;
  return input;
}

void eraseEnteredMove(Canvas& canvas) { clearTextCells(canvas, kMoveText.x, kMoveText.y, kMoveTextLength); }

Request waitAfterGame(Canvas& canvas) {
  for (;;) {
    const MouseState mouse = platformPollMouse();
    if (leftClick(mouse)) {
      const Request button = buttonRequestAt(mouse.x, mouse.y);
      if (button == Request::quit) return button;
      // The click that starts the game must not reach the new game's first entry as a square.
      waitForRelease(canvas);
      return button == Request::none ? Request::nextGame : button;
    }
    if (!platformReadKey().empty()) return Request::nextGame;
    waitForInput(canvas);
  }
}
