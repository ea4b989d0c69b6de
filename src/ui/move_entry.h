// The person's input: the move entry (the computer's chosenMove, or the person's two clicks) and the
// wait after a game, both handing the buttons and escape back as requests.
#pragma once

#include <cstdint>

#include "chess/game_context.h"
#include "game/players.h"
#include "platform/platform.h"
#include "ui/canvas.h"

// How long a waiting loop blocks between polls when nothing happens. Every input event ends the wait
// at once, so this bounds only the idle wake-ups, not how fast a click is answered.
inline constexpr int32_t kPollIntervalMs = 100;

// What the person asked for, for the loop to act on.
enum class Request : uint8_t {
  none,            // nothing: the move was taken, or the click hit no button
  newGameAsWhite,  // the first new-game button
  newGameAsBlack,  // the second new-game button
  autoPlay,        // the auto button
  nextGame,        // after a game, any other left click or any key
  quit,            // escape during play, or the exit button
};

// The button at pixel (x, y) as a request, or none.
Request buttonRequestAt(int32_t x, int32_t y);

// During play Escape is the only key that counts: reads the next pending key (any other is dropped, one
// a call, as always) and returns true when it or any key pending behind it is Escape, so that Escape
// acts at once however many keys were typed before it.
bool escapeAsked();

// Shows what was drawn, then blocks until input arrives or the poll interval has passed.
void waitForInput(Canvas& canvas);

// Polls until no button is held (a failed poll keeps waiting).
void waitForRelease(Canvas& canvas);

// Takes this turn's move and applies it, returning none. A button or escape during the person's entry
// ends the entry with no move applied and is returned; a new-game button's click is released by then.
Request takeMove(GameContext& ctx, Canvas& canvas);

// Waits after a game for a button, any other left click or any key; a click has been released when
// it returns, unless it was the exit button's.
Request waitAfterGame(Canvas& canvas);
