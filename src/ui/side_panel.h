// Everything on the screen but the squares and coordinates: grid, frames, buttons, mode selector,
// turn and check markers, messages and the captured pieces.
#pragma once

#include <cstdint>

#include "chess/game_context.h"
#include "game/game_driver.h"
#include "ui/canvas.h"
#include "ui/screen_map.h"

// Start-up: grid, window border, frames, full markers, cleared fields, button labels. Expects a canvas
// just cleared to the background with the grid colour as foreground.
void drawFixedScreen(Canvas& canvas);

// The current gameMode in the mode selector.
void showModeSelector(Canvas& canvas, const GameContext& ctx);
// The auto button pressed during play: autoPlay marked, the other two hollow.
void showAutoPlaySelected(Canvas& canvas);

// The captured-pieces panel filled with empty dark squares.
void clearCapturedPanel(Canvas& canvas);
// The piece the last move took, in its slot (nothing when capturedCode is empty).
void drawCapturedPiece(Canvas& canvas, const GameContext& ctx);

// The status step: clears the message, move text and check markers, then shows check, the end of the
// game or whose turn it is. Returns statusOf(ctx).
GameStatus showStatus(Canvas& canvas, const GameContext& ctx);
