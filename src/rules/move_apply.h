// Applying an accepted move to the game: board, castling rights, en passant file, history, redraw facts.
#pragma once

#include <cstdint>

#include "chess/board.h"
#include "chess/game_context.h"

// Plays from-to on board and rights as the game does, recognising castling, en passant and promotion
// by the move's shape alone; sideToMove is the side making the move. Returns the en passant file the
// move opens (file + 1 of a pawn's two-square advance, else 0) and fills in what it did besides.
int32_t playMove(Board& board, CastlingFlags& castlingRights, Side sideToMove, Square from, Square to,
                 MoveEffects& effects);

// Applies lastMove, one of the turn's legal moves, to the game: plays it on the board, appends it to
// the history and passes the turn.
void applyMove(GameContext& ctx);
