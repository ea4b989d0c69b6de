// Seeded games for the tests that write games out and read them back.
#pragma once

#include <cstdint>
#include <vector>

#include "chess/game_context.h"

constexpr int32_t kSeededGames = 60;

// Seeded games of the computer against a random mover, and of two random movers, which reach the
// rarer moves (promotions with capture, en passant, disambiguation); and first a game in which both
// sides castle queen side, which random play seldom finds. Each game's last turn is begun.
std::vector<GameContext> seededGames();
