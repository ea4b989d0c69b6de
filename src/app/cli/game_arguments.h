// The game that a command's arguments give: a game from a PGN file (--pgn FILE, --game N), then the
// moves given, each from-to (e2e4, e7e8n) or SAN (Nf3, O-O) read by the one move reader.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chess/game_context.h"
#include "game/pgn_reader.h"

struct GameArguments {
  std::string pgnFile;  // empty: a new game; "-": standard input
  int32_t gameNumber = 0;  // which game of the file, from 1; 0 when --game was not given (the first)
  std::vector<std::string_view> moves;    // the move arguments, in order
  std::vector<std::string_view> options;  // the other options given, each one of the known ones
};

// Splits args into --pgn FILE, --game N, the known options and the moves; returns what is wrong (an
// unknown option, --pgn or --game without its value), or an empty string.
std::string readGameArguments(std::span<const std::string_view> args, std::span<const std::string_view> knownOptions,
                              GameArguments& out);

// A game as a command plays it: begun on ctx, its moves from the start (four characters, or five for
// an underpromotion read from from-to text), and the FEN it started from (empty for a new game).
struct ArgumentGame {
  std::vector<std::string> moves;
  std::string startFen;
};

// Plays the game of arguments on ctx: the file's game (refused with its half-move and reason, as the
// game's rules hold it), then the moves given, as every command but uci reads them; the turn after the
// last is begun. Returns what is wrong ("move 2 \"Nf5\": No knight can go to f5 now."), or an empty
// string.
std::string playGameArguments(const GameArguments& arguments, GameContext& ctx, ArgumentGame& game);

// Reads the PGN file at path ("-" for standard input) into games; what is wrong ("games.pgn: line 4:
// ..."), or an empty string.
std::string readPgnFile(const std::string& path, std::vector<PgnGame>& games);

// The file name as messages show it: quoted, and "standard input" for "-".
std::string fileNameInMessages(const std::string& path);
