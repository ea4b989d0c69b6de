// The move choice's per-turn arrays, released after each turn.
#pragma once

#include "chess/turn_analysis.h"

// Empties every array, keeping their storage for the next turn.
void releaseMoveChoice(MoveChoice& choice);
