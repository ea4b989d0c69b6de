// The follow-up ply: the mover's legal moves in the reply positions of the candidate tree, by the turn
// pipeline with the castling rights after the candidate and the game's own lastMove and enPassantFile.
#pragma once

#include "chess/game_context.h"

// Keeps in ctx.analysis.choice what the features read of the follow-up lists, as one move that stands for
// the list: after the first reply onto the candidate's target square, the first follow-up that lands on
// the target (the defence test); after a reply that gives check, the first follow-up (the mate test),
// when none lands on the target. The game state itself is only read.
void expandFollowUps(GameContext& ctx);
