// quirval-cli's PGN output: the pgn command and the record that selfplay --pgn prints.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "chess/game_context.h"

// Today's date in the PGN form YYYY.MM.DD, local time.
std::string todaysPgnDate();

// Prints the game in ctx (its current turn begun), whose moves were moves, as PGN dated today;
// returns the exit status.
int printPgn(const GameContext& ctx, std::span<const std::string_view> moves, std::string_view white,
             std::string_view black);

// pgn [MOVE...] [--white quirval|player] [--black quirval|player]
int runPgn(std::span<const std::string_view> args);
