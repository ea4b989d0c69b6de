// quirval-cli's commands for the computer opponent: think, selfplay and bench.
#pragma once

#include <span>
#include <string_view>

// Each takes the arguments after the command's name and returns the exit status.
int runThink(std::span<const std::string_view> args);
int runSelfplay(std::span<const std::string_view> args);
int runBench(std::span<const std::string_view> args);
