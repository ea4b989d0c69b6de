// The screen map: where every element of the window lies, as inclusive pixel ranges.
#pragma once

#include <cstdint>

#include "ui/font.h"
#include "ui/sprites.h"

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

// A board square is one sprite; the board is eight of them a side, its corner 24 pixels into the window.
inline constexpr int32_t kSquareSide = kSpriteSide;
inline constexpr int32_t kSquaresPerSide = 8;
inline constexpr int32_t kBoardMargin = 24;
inline constexpr int32_t kBoardSide = kSquaresPerSide * kSquareSide;
inline constexpr ScreenRect kBoardRect{kBoardMargin, kBoardMargin, kBoardMargin + kBoardSide - 1,
                                       kBoardMargin + kBoardSide - 1};

// The file letters above the board, each centred over its column, and the rank digits left of it, each a
// pixel below the middle of its row; the first of each is shown, the others follow a square apart.
inline constexpr TextCell kFirstFileLetter{kBoardRect.x1 + (kSquareSide - kCellSide) / 2, 9};
inline constexpr TextCell kFirstRankDigit{8, kBoardRect.y1 + (kSquareSide - kCellSide) / 2 + 1};

// The captured-pieces panel, the message box and the move box keep their described names (see the
// colours in canvas.h); the buttons are named here.
inline constexpr ScreenRect capturedPanel{384, 24, 543, 343};
inline constexpr ScreenRect messageBox{24, 376, 143, 399};
inline constexpr ScreenRect moveBox{296, 376, 343, 399};
inline constexpr ScreenRect kWhiteGameButton{384, 376, 407, 399};
inline constexpr ScreenRect kBlackGameButton{420, 376, 443, 399};
inline constexpr ScreenRect kAutoButton{456, 376, 479, 399};
inline constexpr ScreenRect kExitButton{520, 376, 543, 399};

// The buttons' labels: three faces under an "n" on each new-game button, "au" over "to" on the auto
// button, the right arrow on the exit button.
inline constexpr TextCell kWhiteFacesLabel{384, 392};
inline constexpr TextCell kWhiteNewLabel{393, 380};
inline constexpr TextCell kBlackFacesLabel{420, 392};
inline constexpr TextCell kBlackNewLabel{429, 380};
inline constexpr TextCell kAutoLabelTop{460, 380};
inline constexpr TextCell kAutoLabelBottom{460, 388};
inline constexpr TextCell kExitArrow{528, 385};

inline constexpr TextCell kTopTurnMarker{352, 24};
inline constexpr TextCell kTopCheckMarker{352, 34};
inline constexpr TextCell kBottomCheckMarker{352, 326};
inline constexpr TextCell kBottomTurnMarker{352, 336};
// modeSelector: one cell per GameMode, 10 pixels apart.
inline constexpr TextCell kModeSelectorCells[3] = {{488, 374}, {488, 384}, {488, 394}};
inline constexpr TextCell kMessageText{32, 385};
inline constexpr TextCell kMoveText{304, 385};
