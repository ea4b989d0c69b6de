// The game's main loop: start-up, new games, the turns in their fixed order, the end-of-game wait, and
// the one place where the person's requests change the game.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "chess/game_context.h"
#include "game/auto_pace.h"
#include "game/game_record.h"
#include "quirval_version.h"
#include "ui/canvas.h"

inline constexpr const char* kWindowTitle = "QUIRVAL " QUIRVAL_VERSION;

// The window's icon: the application icon at this size, the sprite three times over.
inline constexpr int32_t kWindowIconSize = 128;

// Start-up's screen: the window cleared to the background, then the fixed parts of the screen.
void drawStartUpScreen(Canvas& canvas);

// Plays on from the game state as it stands after a move (the turn loop, the end-of-game wait and the
// games that follow) until the person ends the program. runQuirval enters it after the first new game;
// tests enter it with a position already on the board.
void continueGames(GameContext& ctx, Canvas& canvas);

// A game to take up where it was left: its moves (four characters each), the mode it was played in, the
// board's orientation, the sides a person played in it (white, black), which its moves are credited to
// (creditMovesBySide), and the position it was set up from (a FEN, played on from as a game set up is:
// no opening book), or empty for a new game. The default is the new game of start-up.
struct GameToTakeUp {
  std::string_view moves;
  GameMode mode = humanWhite;
  bool flipped = false;
  std::array<bool, 2> people{};
  std::string_view fen{};
};

// Runs the program from start-up until the person ends it (escape or the exit button), then closes
// the window and returns true. Returns false, with the reason in error, when no window can be opened.
// The first game is first: its moves are played through the game record (playRecordMove, under
// kGamesOwnRecord) as the turns would play them, and play goes on from there; when the record refuses
// one of them (or its FEN), none is taken, and the first game is a new one with the person as white.
bool runQuirval(GameContext& ctx, Canvas& canvas, std::string& error, const GameToTakeUp& first = GameToTakeUp{});
