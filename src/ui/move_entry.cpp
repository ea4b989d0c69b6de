// Move entry by clicks or by the computer's choice, accepted only when it is one of rootMoves, and
// the wait after a game.
#include "ui/move_entry.h"

#include "game/game_driver.h"
#include "rules/move_apply.h"
#include "ui/board_view.h"
#include "ui/side_panel.h"

namespace {

// The left button alone, on a poll that succeeded.
bool leftClick(const MouseState& mouse) { return mouse.ok && mouse.buttons == 1; }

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

Request buttonRequestAt(int32_t x, int32_t y) {
  if (inside(kWhiteGameButton, x, y)) return Request::newGameAsWhite;
  if (inside(kBlackGameButton, x, y)) return Request::newGameAsBlack;
  if (inside(kAutoButton, x, y)) return Request::autoPlay;
  if (inside(kExitButton, x, y)) return Request::quit;
  return Request::none;
}

bool escapeAsked() {
  const std::string key = platformReadKey();
  // Nothing pending: no Escape behind it either.
  return !key.empty() && (key == kEscapeKey || platformEscapePending());
}

void waitForInput(Canvas& canvas) {
  presentIfChanged(canvas);
  platformWait(kPollIntervalMs);
}

void waitForRelease(Canvas& canvas) {
  while (platformPollMouse().buttons != 0) waitForInput(canvas);
}

Request takeMove(GameContext& ctx, Canvas& canvas) {
  for (;;) {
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
    if (listContains(ctx.rootMoves, ctx.lastMove)) {
      applyMove(ctx);
      return Request::none;
    }
    clearTextCells(canvas, kMoveText.x, kMoveText.y, kMoveTextLength);
  }
}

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
