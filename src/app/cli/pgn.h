// quirval-cli's PGN output: the pgn command and the record that selfplay --pgn prints.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chess/game_context.h"

// Today's date in the PGN form YYYY.MM.DD, local time.
std::string todaysPgnDate();

// Prints the game in ctx (its current turn begun), whose moves from startFen (empty for a new game)
// were moves, as PGN dated today; returns the exit status.
int printPgn(const GameContext& ctx, const std::vector<std::string>& moves, const std::string& startFen,
             std::string_view white, std::string_view black);

// pgn [--pgn FILE [--game N]] [MOVE...] [--white quirval|player] [--black quirval|player]
int runPgn(std::span<const std::string_view> args);
