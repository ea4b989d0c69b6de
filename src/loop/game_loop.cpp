// Start-up, new game, the turn loop and the end-of-game wait, calling the rules, the analysis and the
// screen in the order of a turn.
#include "loop/game_loop.h"

#include <vector>

#include "game/game_driver.h"
#include "game/game_record.h"
#include "platform/platform.h"
#include "rules/fen.h"
#include "ui/app_icon.h"
#include "ui/board_view.h"
#include "ui/move_entry.h"
#include "ui/side_panel.h"

namespace {

// How play goes on after a turn or a request.
enum class Next { playOn, gameOver, newGame, quit };

// The new game's screen and position: coordinates, mode selector, empty captured panel, whole board.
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

void chooseGame(GameContext& ctx, GameMode mode, bool flipped) {
  ctx.gameMode = mode;
  ctx.boardFlipped = flipped;
}

// The first game's screen and position: a new game in its mode, set up from its FEN if it has one, then
// its moves played through the game record, each capture drawn as the turn after it draws it, and the
// whole board. A FEN or a move that the record refuses sets everything back to the new game of start-up.
void takeUpGame(GameContext& ctx, Canvas& canvas, const GameToTakeUp& game) {
  chooseGame(ctx, game.mode, game.flipped);
  newGameScreen(ctx, canvas);
  if (game.moves.empty() && game.fen.empty()) return;
  FenPosition start;
  const bool fenRefused = !game.fen.empty() && !parseFen(game.fen, start).empty();
  if (!game.fen.empty() && !fenRefused) startGameFromPosition(ctx, start);
  std::vector<std::string_view> moves;
  bool taken = !fenRefused && !isRefused(movesOfRecord(game.moves, moves));
  for (size_t k = 0; taken && k < moves.size(); ++k) {
    beginTurn(ctx);
    taken = !isRefused(playRecordMove(ctx, moves[k], static_cast<int32_t>(k + 1), kGamesOwnRecord));
    if (taken) drawCapturedPiece(canvas, ctx);
  }
  if (!taken) {
    chooseGame(ctx, humanWhite, false);
    newGameScreen(ctx, canvas);
    return;
  }
  creditMovesBySide(ctx, game.people);
  drawBoard(canvas, ctx);
}

// Acts on what the person asked for: the one place where a request changes the game. The auto button
// hands the game in play to the computer, whose move this turn then is; once a game is over it starts
// an automatic game instead. The next game after any other click or key keeps the board as it was.
Next actOn(Request request, bool gameOver, GameContext& ctx, Canvas& canvas) {
  switch (request) {
    case Request::newGameAsWhite: chooseGame(ctx, humanWhite, false); return Next::newGame;
    case Request::newGameAsBlack: chooseGame(ctx, humanBlack, true); return Next::newGame;
    case Request::autoPlay:
      if (gameOver) {
        chooseGame(ctx, autoPlay, false);
        return Next::newGame;
      }
      showAutoPlaySelected(canvas);
      ctx.gameMode = autoPlay;
      return Next::playOn;
    case Request::nextGame: return Next::newGame;
    case Request::quit: return Next::quit;
    case Request::none: break;
  }
  return Next::playOn;
}

// Steps 8 and 9 of a turn: the move entered, then accepted and applied through the game driver; a
// refused move is erased and entered again. A request ends the entry with no move applied.
Request enterMove(GameContext& ctx, Canvas& canvas) {
  for (;;) {
    const Request request = takeMove(ctx, canvas);
    if (request != Request::none) return request;
    const MoveText entered = ctx.lastMove;
    if (playTurnMove(ctx, entered)) return Request::none;
    eraseEnteredMove(canvas);
  }
}

// The turns of one game until it is over, a new game is asked for, or the program is to end. Each turn
// runs these steps in this order:
//   1. The squares the last move changed are redrawn (not on the game's first turn).
//   2. The position is recorded and compared with the earlier ones (recordPosition).
//   3. The piece the last move captured is drawn in the captured panel; in automatic play the last move
//      then stays on the screen for a moment.
//   4. The turn's rules: square control, check and the legal moves (computeTurnRules).
//   5. The status is shown; checkmate, stalemate or a draw ends the game here.
//   6. The analysis gives chosenMove, whoever is to move (analyseTurn).
//   7. Escape ends the program.
//   8. The move entry: chosenMove when the computer is to move, else the person's two clicks, drawn in
//      the move box (takeMove), accepted only when it is one of the turn's legal moves; a refused move
//      is erased and entered again. A button ends the entry as a request; only the auto button lets the
//      turn go on, the computer then entering its move.
//   9. The accepted move is applied (playTurnMove).
//  10. The analysis is released (releaseTurnAnalysis), also when a new game abandons the turn.
// Then the next turn starts again at step 1.
Next playGame(GameContext& ctx, Canvas& canvas) {
  for (;;) {
    if (ctx.plyCount > 0) redrawChangedSquares(canvas, ctx);
    recordPosition(ctx);
    drawCapturedPiece(canvas, ctx);
    if (ctx.plyCount > 0 && ctx.gameMode == autoPlay) showAutomaticMove(canvas);
    computeTurnRules(ctx);
    if (isGameOver(showStatus(canvas, ctx))) return Next::gameOver;
    analyseTurn(ctx);
    if (escapeAsked()) return Next::quit;
    Request request = enterMove(ctx, canvas);
    // Only the auto button lets the turn go on: the computer then takes this turn's move.
    while (request != Request::none) {
      const Next next = actOn(request, false, ctx, canvas);
      if (next == Next::newGame) releaseTurnAnalysis(ctx);
      if (next != Next::playOn) return next;
      request = enterMove(ctx, canvas);
    }
    releaseTurnAnalysis(ctx);
  }
}

// After a game the person plays white next unless a button says otherwise.
Next endOfGameWait(GameContext& ctx, Canvas& canvas) {
  ctx.gameMode = humanWhite;
  return actOn(waitAfterGame(canvas), true, ctx, canvas);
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
    Next next = playGame(ctx, canvas);
    if (next == Next::gameOver) next = endOfGameWait(ctx, canvas);
    if (next == Next::quit) break;
    newGameScreen(ctx, canvas);
  }
  presentIfChanged(canvas);
}

bool runQuirval(GameContext& ctx, Canvas& canvas, std::string& error, const GameToTakeUp& first) {
  initGameContext(ctx);
  if (!platformOpen(kWindowTitle, error)) return false;
  const std::vector<uint8_t> icon = iconPixels(kWindowIconSize);
  platformSetIcon(kWindowIconSize, icon.data());
  drawStartUpScreen(canvas);
  takeUpGame(ctx, canvas, first);
  continueGames(ctx, canvas);
  platformClose();
  return true;
}
