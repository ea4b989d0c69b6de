// Standard algebraic notation (SAN) of the game's moves, worked out with the game's own rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"

// Everything the rules of a turn read: the position a move is played in.
struct SanPosition {
  Board board{};
  int32_t sideToMove = 0;  // 0 white, 1 black
  CastlingFlags castlingRights{};
  int32_t enPassantFile = 0;
  MoveText lastMove;
};

// The position of a new game.
SanPosition initialSanPosition();

// The legal moves of the side to move, from the game's turn pipeline.
MoveList legalMovesOf(const SanPosition& position);

// Plays move (legal in position) as the game does and passes the turn.
void playSanMove(SanPosition& position, std::string_view move);

// The SAN of move, one of legalMoves (the legal list of position): "Nbd7", "exd6", "O-O", "e8=Q+",
// "Qh4#". Empty when move is not in legalMoves.
std::string sanOf(const SanPosition& position, std::string_view legalMoves, std::string_view move);

// The SAN of every move of a game played from the initial position, in order, into out. False when a
// move is not legal at its turn; out then ends before it. The end of the game is not judged here.
bool sanOfGame(std::string_view moveHistory, std::vector<std::string>& out);
