// Standard algebraic notation (SAN) of the game's moves, worked out with the game's own rules.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/position.h"

// The SAN of move, one of legalMoves (the legal list of position): "Nbd7", "exd6", "O-O", "e8=Q+",
// "e8=N", "Qh4#". Empty when move is not in legalMoves, or has a promotion letter and is not a pawn's
// move to the last rank. An opponent's castling that chess allows is written too, though the game's
// stricter rule leaves it out of legalMoves.
std::string sanOf(const Position& position, std::string_view legalMoves, std::string_view move);

// The SAN of every move of a game played from the initial position, in order, into out; each move may
// carry its promotion letter. False when a move is not legal at its turn; out then ends before it.
// The end of the game is not judged here.
bool sanOfMoves(std::span<const std::string_view> moves, std::vector<std::string>& out);
