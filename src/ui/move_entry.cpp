// Move entry by clicks or by the computer's choice, accepted only when it is one of rootMoves.
#include "ui/move_entry.h"

#include "game/game_driver.h"
#include "rules/move_apply.h"
#include "ui/board_view.h"
#include "ui/side_panel.h"

namespace {

enum class Poll { square, restart, newGame, quit };

// One click of the person: a board square appended to lastMove, or a button.
Poll pollPerson(GameContext& ctx, Canvas& canvas) {
  for (;;) {
    if (platformReadKey() == kEscapeKey) return Poll::quit;
    const MouseState mouse = platformPollMouse();
    if (mouse.ok && mouse.buttons == 1) {
      if (inside(kBoardRect, mouse.x, mouse.y)) {
        ctx.lastMove += ctx.squareName[squareAt(ctx, mouse.x, mouse.y)];
        return Poll::square;
      }
      if (inside(kWhiteGameButton, mouse.x, mouse.y)) {
        ctx.gameMode = humanWhite;
        ctx.boardFlipped = 0;
        return Poll::newGame;
      }
      if (inside(kBlackGameButton, mouse.x, mouse.y)) {
        ctx.gameMode = humanBlack;
        ctx.boardFlipped = 1;
        return Poll::newGame;
      }
      if (inside(kAutoButton, mouse.x, mouse.y)) {
        showAutoPlaySelected(canvas);
        ctx.gameMode = autoPlay;
        return Poll::restart;
      }
      if (inside(kExitButton, mouse.x, mouse.y)) return Poll::quit;
    }
    waitForInput(canvas);
  }
}

}  // namespace

bool computerToMove(const GameContext& ctx) {
  return ctx.gameMode == autoPlay || (ctx.gameMode == humanBlack && ctx.sideToMove == 0) ||
         (ctx.gameMode == humanWhite && ctx.sideToMove == 1);
}

void waitForInput(Canvas& canvas) {
  presentIfChanged(canvas);
  platformWait(kPollIntervalMs);
}

void waitForRelease(Canvas& canvas) {
  while (platformPollMouse().buttons != 0) waitForInput(canvas);
}

EntryOutcome takeMove(GameContext& ctx, Canvas& canvas) {
  for (;;) {
    ctx.lastMove.clear();
    bool restart = false;
    for (int32_t stage = 0; stage < 2 && !restart; ++stage) {
      if (computerToMove(ctx)) {
        ctx.lastMove = ctx.chosenMove;
      } else {
        switch (pollPerson(ctx, canvas)) {
          case Poll::quit: return EntryOutcome::quit;
          case Poll::newGame:
            releaseTurnAnalysis(ctx);
            // The click that starts the game must not reach the new game's first entry as a square.
            waitForRelease(canvas);
            return EntryOutcome::newGame;
          case Poll::restart: restart = true; continue;
          case Poll::square: break;
        }
        // Every square the person clicks is one click, even when the move equals the computer's choice.
        waitForRelease(canvas);
      }
      drawTextIn(canvas, kMoveText.x, kMoveText.y, ctx.lastMove, inkColour);
    }
    if (restart) continue;
    if (listContains(ctx.rootMoves, ctx.lastMove)) {
      applyMove(ctx);
      return EntryOutcome::applied;
    }
    clearTextCells(canvas, kMoveText.x, kMoveText.y, 4);
  }
}
