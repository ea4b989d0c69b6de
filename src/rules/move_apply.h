// Applying an accepted move to the game: board, castling rights, en passant file, history, redraw facts.
#pragma once

#include <cstdint>

#include "chess/board.h"
#include "chess/game_context.h"

// What a move did, for the next turn's rules and for the display.
struct MoveEffects {
  int32_t enPassantFile = 0;
  int8_t capturedCode = 0;
  int8_t castled = 0;
  Square rookFrom = 0;
  Square rookTo = 0;
  int8_t enPassant = 0;
  Square enPassantVictim = 0;
};

// Plays from-to on board and rights as the game does, recognising castling, en passant and promotion
// by the move's shape alone. sideToMove is the side making the move. Fields of effects that the move
// does not concern (rook squares, en passant victim) keep the values passed in.
void playMove(Board& board, CastlingFlags& castlingRights, int32_t sideToMove, Square from, Square to,
              MoveEffects& effects);

// Applies lastMove to the game: restores the saved board and rights of the turn, plays the move,
// appends it to the history and passes the turn.
void applyMove(GameContext& ctx);
