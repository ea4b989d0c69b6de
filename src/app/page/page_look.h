// A game looked back on beside the game in play: its start (a new game or a set-up position) and its
// moves, replayed to one of its half-moves, the board there drawn by the window's own drawing into a
// canvas of its own, and any of its half-moves explained. The web build's door (web_page.h) uses it;
// it needs no browser, so tests run it natively.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chess/game_context.h"
#include "game/game_record.h"
#include "rules/fen.h"
#include "ui/canvas.h"
#include "ui/screen_map.h"

// The part of the window's picture that the look-back board shows: the board with its frame and its
// coordinates, up to the turn markers beside it.
inline constexpr ScreenRect kLookBackRect{0, 0, 351, 351};
inline constexpr int32_t kLookBackWidth = kLookBackRect.x2 - kLookBackRect.x1 + 1;
inline constexpr int32_t kLookBackHeight = kLookBackRect.y2 - kLookBackRect.y1 + 1;

// A game to look through, read once: where it starts, its moves, each in SAN and in words, or why the
// game's rules cannot hold it.
struct LookedGame {
  bool setUp = false;  // it starts from start, not from a new game
  FenPosition start;
  std::vector<std::string> moves;  // four characters each
  ReplayedMoves replayed;
  std::string reason;  // empty when every move is held
};

// Reads a game from fen (empty for a new game) and moves (four characters each, run together), replayed
// whole under the rules of the game's own records: the reason says what refuses it, the FEN or the
// half-move (refusalReason), and then the game holds no moves.
void readLookedGame(std::string_view fen, std::string_view moves, LookedGame& game);

// The position after the first ply moves of game (0: its start) in ctx, the turn there begun. False
// when game was refused or ply is beyond its moves.
bool replayLookedGame(const LookedGame& game, int32_t ply, GameContext& ctx);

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

// Why half-move ply (from 1) of game was played, by the computer or by a person (explainHalfMove), as
// one JSON object: "text" (explanationText, over several lines) and "sentence" (explanationSentence);
// or "reason" when it cannot be explained (the game refused, ply out of range, a move after the end).
std::string whyJson(const LookedGame& game, int32_t ply, bool byComputer);
