// The move entry: the computer's chosenMove, or the person's two clicks with the buttons and escape.
#pragma once

#include <cstdint>

#include "chess/game_context.h"
#include "platform/platform.h"
#include "ui/canvas.h"

// How long a waiting loop blocks between polls when nothing happens. Every input event ends the wait
// at once, so this bounds only the idle wake-ups, not how fast a click is answered.
inline constexpr int32_t kPollIntervalMs = 100;

enum class EntryOutcome { applied, newGame, quit };

// True when the computer plays the side to move.
bool computerToMove(const GameContext& ctx);

// Shows what was drawn, then blocks until input arrives or the poll interval has passed.
void waitForInput(Canvas& canvas);

// Polls until no button is held (a failed poll keeps waiting).
void waitForRelease(Canvas& canvas);

// Takes this turn's move and applies it. A new-game button sets gameMode and boardFlipped and releases
// the turn's analysis; escape or the exit button ask to quit.
EntryOutcome takeMove(GameContext& ctx, Canvas& canvas);
