// Standard algebraic notation (SAN) of the game's moves, worked out with the game's own rules.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chess/board.h"

// Everything the rules of a turn read: the position a move is played in.
struct SanPosition {
  Board board{};
  int32_t sideToMove = 0;  // 0 white, 1 black
  CastlingFlags castlingRights{};
  int32_t enPassantFile = 0;
  MoveText lastMove;
};

// Moves are read in UCI's notation: four characters (e2e4), or five for a promotion (e7e8q). The game
// always promotes to a queen; n, b and r name the opponent's underpromotion, read from outside input.

// The kind a pawn's move to the last rank makes: a queen for four characters or q, a knight, bishop
// or rook for n, b or r; 0 for any other fifth character or length.
int32_t promotionKindOf(std::string_view move);

// After move was played as the game plays it (its pawn became a queen), puts the piece its promotion
// letter names on the to-square instead. Does nothing for a move without n, b or r.
void placePromotedPiece(Board& board, std::string_view move);

// The position of a new game.
SanPosition initialSanPosition();

// The legal moves of the side to move, from the game's turn pipeline.
MoveList legalMovesOf(const SanPosition& position);

// Plays move (legal in position) as the game does, with its promotion letter, and passes the turn.
void playSanMove(SanPosition& position, std::string_view move);

// The SAN of move, one of legalMoves (the legal list of position): "Nbd7", "exd6", "O-O", "e8=Q+",
// "e8=N", "Qh4#". Empty when move is not in legalMoves, or has a promotion letter and is not a pawn's
// move to the last rank. An opponent's castling that chess allows is written too, though the game's
// stricter rule leaves it out of legalMoves.
std::string sanOf(const SanPosition& position, std::string_view legalMoves, std::string_view move);

// The SAN of every move of a game played from the initial position, in order, into out. False when a
// move is not legal at its turn; out then ends before it. The end of the game is not judged here.
bool sanOfGame(std::string_view moveHistory, std::vector<std::string>& out);

// The same for moves given one by one, each with its promotion letter if any.
bool sanOfMoves(std::span<const std::string_view> moves, std::vector<std::string>& out);
