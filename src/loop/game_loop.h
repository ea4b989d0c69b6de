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

// A game to take up where it was left: its moves from a new game (four characters each), the mode it
// was played in, the board's orientation, and the sides a person played in it (white, black), which its
// moves are credited to (creditMovesBySide). The default is the new game of start-up.
struct GameToTakeUp {
  std::string_view moves;
  GameMode mode = humanWhite;
  bool flipped = false;
  std::array<bool, 2> people{};
};

// The first game on the canvas, before the program runs: start-up's screen, then the game's moves played
// through the game record (as the turns would play them, under kGamesOwnRecord) and the board drawn.
// When the record refuses one of them, none is taken: the first game is then a new one with the person
// as white, and the refusal is returned. replayed, when given, receives the moves taken, in SAN and in
// words (none when refused).
RecordRefusal setUpFirstGame(GameContext& ctx, Canvas& canvas, const GameToTakeUp& first,
                             ReplayedMoves* replayed = nullptr);

// Runs the program from the first game that setUpFirstGame set up until the person ends it (escape or
// the exit button), then closes the window and returns true. Returns false, with the reason in error,
// when no window can be opened.
bool runSetUpGame(GameContext& ctx, Canvas& canvas, std::string& error);

// setUpFirstGame then runSetUpGame: the whole program, its first game first.
bool runQuirval(GameContext& ctx, Canvas& canvas, std::string& error, const GameToTakeUp& first = GameToTakeUp{});
