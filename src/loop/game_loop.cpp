// Start-up, new game, the turn loop and the end-of-game wait, calling the rules, the analysis and the
// screen in the order of a turn.
#include "loop/game_loop.h"

#include "game/game_driver.h"
#include "platform/platform.h"
#include "ui/board_view.h"
#include "ui/move_entry.h"
#include "ui/side_panel.h"

namespace {

enum class GameEnd { over, newGame, quit };

void newGameScreen(GameContext& ctx, Canvas& canvas) {
  drawCoordinates(canvas, ctx);
  showModeSelector(canvas, ctx);
  startNewGame(ctx);
  clearCapturedPanel(canvas);
  drawBoard(canvas, ctx);
}

// Keeps an automatic move on the screen for a moment; keys stay pending for the turn's escape test.
void showAutomaticMove(Canvas& canvas) {
  presentIfChanged(canvas);
  const int64_t until = platformMillis() + kAutoMoveShowMs;
  for (int64_t now = platformMillis(); now < until; now = platformMillis()) {
    platformWait(static_cast<int32_t>(until - now));
  }
}

// The turns of one game until it is over, a new game is asked for, or the program is to end.
GameEnd playGame(GameContext& ctx, Canvas& canvas) {
  for (;;) {
    if (ctx.plyCount > 0) redrawChangedSquares(canvas, ctx);
    recordPosition(ctx);
    drawCapturedPiece(canvas, ctx);
    if (ctx.plyCount > 0 && ctx.gameMode == autoPlay) showAutomaticMove(canvas);
    computeTurnRules(ctx);
    if (isGameOver(showStatus(canvas, ctx))) return GameEnd::over;
    analyseTurn(ctx);
    // Escape is the only key that counts here; any other is dropped.
    if (platformReadKey() == kEscapeKey) return GameEnd::quit;
    switch (takeMove(ctx, canvas)) {
      case EntryOutcome::applied: break;
      case EntryOutcome::newGame: return GameEnd::newGame;
      case EntryOutcome::quit: return GameEnd::quit;
    }
    releaseTurnAnalysis(ctx);
  }
}

void chooseGame(GameContext& ctx, GameMode mode, int8_t flipped) {
  ctx.gameMode = mode;
  ctx.boardFlipped = flipped;
}

// Waits for the click or key that starts the next game; the exit button ends the program instead.
GameEnd endOfGameWait(GameContext& ctx, Canvas& canvas) {
  ctx.gameMode = humanWhite;
  for (;;) {
    const MouseState mouse = platformPollMouse();
    if (mouse.ok && mouse.buttons == 1) {
      if (inside(kExitButton, mouse.x, mouse.y)) return GameEnd::quit;
      if (inside(kWhiteGameButton, mouse.x, mouse.y)) chooseGame(ctx, humanWhite, 0);
      if (inside(kBlackGameButton, mouse.x, mouse.y)) chooseGame(ctx, humanBlack, 1);
      if (inside(kAutoButton, mouse.x, mouse.y)) chooseGame(ctx, autoPlay, 0);
    }
    // Any left click starts the next game: a button's as chosen above, any other with the person as
    // white and the board turned as it was.
    if (mouse.buttons == 1) {
      // The click that starts the game must not reach the new game's first entry as a square.
      waitForRelease(canvas);
      return GameEnd::newGame;
    }
    if (!platformReadKey().empty()) return GameEnd::newGame;
    waitForInput(canvas);
  }
}

}  // namespace

void drawStartUpScreen(Canvas& canvas) {
  setForegroundColour(canvas, gridColour);
  setBackgroundColour(canvas, backgroundColour);
  clearCanvas(canvas);
  drawFixedScreen(canvas);
}

void continueGames(GameContext& ctx, Canvas& canvas) {
  for (;;) {
    GameEnd end = playGame(ctx, canvas);
    if (end == GameEnd::over) end = endOfGameWait(ctx, canvas);
    if (end == GameEnd::quit) break;
    newGameScreen(ctx, canvas);
  }
  presentIfChanged(canvas);
}

bool runQuirval(GameContext& ctx, Canvas& canvas, std::string& error) {
  initGameContext(ctx);
  if (!platformOpen(kWindowTitle, error)) return false;
  drawStartUpScreen(canvas);
  newGameScreen(ctx, canvas);
  continueGames(ctx, canvas);
  platformClose();
  return true;
}
