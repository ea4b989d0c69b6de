// Who plays the side to move: the person or the computer, by the game's mode.
#pragma once

#include "chess/game_context.h"

// True when the computer plays the side to move.
bool computerToMove(const GameContext& ctx);
