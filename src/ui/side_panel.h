// Everything on the screen but the squares and coordinates: grid, frames, buttons, mode selector,
// turn and check markers, messages and the captured pieces.
#pragma once

#include <cstdint>

#include "chess/game_context.h"
#include "game/game_driver.h"
#include "ui/canvas.h"

// A rectangle of inclusive pixel ranges.
struct ScreenRect {
  int32_t x1, y1, x2, y2;
};

// The top-left pixel of one character cell.
struct TextCell {
  int32_t x, y;
};

inline constexpr bool inside(const ScreenRect& r, int32_t x, int32_t y) {
  return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
}

inline constexpr ScreenRect kBoardRect{24, 24, 343, 343};
inline constexpr ScreenRect capturedPanel{384, 24, 543, 343};
inline constexpr ScreenRect messageBox{24, 376, 143, 399};
inline constexpr ScreenRect moveBox{296, 376, 343, 399};
inline constexpr ScreenRect kWhiteGameButton{384, 376, 407, 399};
inline constexpr ScreenRect kBlackGameButton{420, 376, 443, 399};
inline constexpr ScreenRect kAutoButton{456, 376, 479, 399};
inline constexpr ScreenRect kExitButton{520, 376, 543, 399};

inline constexpr TextCell kTopTurnMarker{352, 24};
inline constexpr TextCell kTopCheckMarker{352, 34};
inline constexpr TextCell kBottomCheckMarker{352, 326};
inline constexpr TextCell kBottomTurnMarker{352, 336};
// modeSelector: one cell per GameMode, 10 pixels apart.
inline constexpr TextCell kModeSelectorCells[3] = {{488, 374}, {488, 384}, {488, 394}};
inline constexpr TextCell kMessageText{32, 385};
inline constexpr TextCell kMoveText{304, 385};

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
