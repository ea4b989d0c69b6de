// quirval-cli play: the game in a terminal, for SSH, scripts and screen readers.
#pragma once

#include <span>
#include <string_view>

// play [--black|--auto] [--ascii|--unicode] [--no-board] [--plain] [--keep|--no-keep] [--resume |
// FILE.pgn]: a game typed line by line against the computer until quit or the end of input; returns
// the exit status.
int runPlay(std::span<const std::string_view> args);
