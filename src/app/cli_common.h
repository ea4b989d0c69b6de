// What quirval-cli's commands share: the error line, quoting, and playing the move arguments.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/game_context.h"

// Prints "quirval-cli: message" on stderr and returns the exit status of a usage error, 2.
int fail(const std::string& message);

std::string quoted(std::string_view text);

// Plays moves from a new game, then starts the turn of the position reached. Returns an error
// message naming the first move that cannot be played, or an empty string.
std::string playMoves(GameContext& ctx, std::span<const std::string_view> moves);
