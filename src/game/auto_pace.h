// The pace of automatic play, the same for every front end that shows the computer's games.
#pragma once

#include <cstdint>

// How long each move of automatic play stays shown before the next turn goes on.
inline constexpr int32_t kAutoMoveShowMs = 250;
