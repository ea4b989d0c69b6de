// Moves and positions in English words, for players who listen rather than look.
#pragma once

#include <string>
#include <string_view>

#include "chess/board.h"
#include "rules/position.h"

// "pawn", "knight", "bishop", "rook", "queen", "king"; empty for an empty square.
const char* pieceKindName(PieceCode code);

// "white" or "black" for a side to move (0 or 1).
const char* sideName(Side sideToMove);

// A move of the side to move in position (before it is played), in words: "knight g8 to f6",
// "pawn e4 takes pawn d5", "pawn e5 takes pawn d6 en passant", "king castles king side",
// "pawn e7 to e8, becomes a queen". Check and mate are the status's to say.
std::string moveInWords(const Position& position, std::string_view move);

// Where the pieces stand, rank by rank from the eighth: "Rank 8: black rook a8, black king e8.
// Rank 7: empty. ..." with each rank a sentence of its own.
std::string boardInWords(const Board& board);
