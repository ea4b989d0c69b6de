// The person's input: the move entry (the computer's chosenMove, or the person's two clicks) and the
// wait after a game, both handing the buttons and escape back as requests.
#pragma once

#include <cstdint>
#include <string_view>

#include "chess/game_context.h"
#include "game/players.h"
#include "platform/platform.h"
#include "ui/canvas.h"

// What the person asked for, for the loop to act on.
enum class Request : uint8_t {
  none,            // nothing: a move was entered, or the click hit no button
  newGameAsWhite,  // the first new-game button
  newGameAsBlack,  // the second new-game button
  autoPlay,        // the auto button
  nextGame,        // after a game, any other left click or any key
  quit,            // escape during play, or the exit button
};

// During play Escape is the only key that counts: reads the next pending key (any other is dropped, one
// a call, as always) and returns true when it or any key pending behind it is Escape, so that Escape
// acts at once however many keys were typed before it.
bool escapeAsked();

// Enters this turn's move into lastMove, drawn in the move box, and returns none: chosenMove when the
// computer is to move, else the person's two clicks. The move is not judged here: the game driver
// accepts or refuses it. A button or escape during the person's entry ends the entry with no move and
// is returned; a new-game button's click is released by then.
Request takeMove(GameContext& ctx, Canvas& canvas);

// What the person's input can do at a moment of the game, for a front end that hands in input from
// outside the canvas (the page's door) as the canvas's own: whether only Escape counts (automatic play
// before the game's end: no click is read), and the square of a move half entered by clicks (its
// two-character name; empty when no entry is half done, as takeMove clears lastMove when it begins).
struct EntryInput {
  bool onlyEscape = false;
  std::string_view halfEnteredSquare;
};
EntryInput entryInputOf(const GameContext& ctx, bool gameOver);

// Erases a refused move from the move box, before the entry starts again.
void eraseEnteredMove(Canvas& canvas);

// Waits after a game for a button, any other left click or any key; a click has been released when
// it returns, unless it was the exit button's.
Request waitAfterGame(Canvas& canvas);
