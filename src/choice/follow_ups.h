// The follow-up ply: the mover's legal moves in every reply position of the candidate tree.
#pragma once

#include "core/game_context.h"

// Runs the turn pipeline on each reply position of ctx.analysis.tree for the side to move, with the
// castling rights after the candidate and the game's own lastMove and enPassantFile, into
// ctx.analysis.choice. The game state itself is only read.
void expandFollowUps(GameContext& ctx);
