// A game looked back on beside the game in play (looked_game.h), the board after one of its half-moves
// drawn by the window's own drawing into a canvas of its own. The web build's door (web_page.h) uses
// it; it needs no browser, so tests run it natively.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chess/game_context.h"
#include "app/page/looked_game.h"
#include "ui/canvas.h"
#include "ui/screen_map.h"

// The part of the window's picture that the look-back board shows: the board with its frame and its
// coordinates, up to the turn markers beside it.
inline constexpr ScreenRect kLookBackRect{0, 0, 351, 351};
inline constexpr int32_t kLookBackWidth = kLookBackRect.x2 - kLookBackRect.x1 + 1;
inline constexpr int32_t kLookBackHeight = kLookBackRect.y2 - kLookBackRect.y1 + 1;


// The board of ctx as the window draws it, turned as flipped: the window's start-up screen, the
// coordinates and every square, into canvas.
void drawLookBack(Canvas& canvas, GameContext& ctx, bool flipped);

// kLookBackRect of canvas as RGBA bytes, row by row, the channels widened as the web platform widens
// them for the page's canvas.
std::vector<uint8_t> lookBackPixels(const Canvas& canvas);

// Looks at game after ply of its moves: replayed into ctx, the board drawn into canvas (drawLookBack)
// and its picture put in pixels (lookBackPixels; left empty when nothing can be shown). Returns the page's
// JSON object: "reason" (empty, or why the game or ply cannot be shown, then the only field), "san" and
// "words" (arrays, one entry a half-move of the whole game), "firstPly" (the half-moves before the
// game's first, as its FEN numbers them: 0 from a new game), "ply", "board" (boardInWords there),
// "status" (statusName), "english" (statusInEnglish), "side" (0 white, 1 black to move there), and
// "width" and "height" of the picture.
std::string lookBack(const LookedGame& game, int32_t ply, bool flipped, GameContext& ctx, Canvas& canvas,
                     std::vector<uint8_t>& pixels);

