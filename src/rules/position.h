// A position as the rules of a turn read it, and moves played on it as the game plays them.
#pragma once

#include <cstdint>
#include <string_view>

#include "chess/board.h"
#include "chess/game_context.h"
#include "rules/legality.h"

struct Position {
  Board board{};
  Side sideToMove = kWhite;
  CastlingFlags castlingRights{};
  int32_t enPassantFile = 0;  // file + 1 of a pawn that has just advanced two squares, else 0
  MoveText lastMove;          // the move that led here; an en passant capture reads its advance
};

// The position of a new game.
Position initialPosition();

// The game's position at the turn that ctx stands at.
Position positionOf(const GameContext& ctx);

// Moves are read in UCI's notation: four characters (e2e4), or five for a promotion (e7e8q). The game
// always promotes to a queen; n, b and r name the opponent's underpromotion, read from outside input.

// The kind a pawn's move to the last rank makes: a queen for four characters or q, a knight, bishop
// or rook for n, b or r; 0 for any other fifth character or length. The letter may be upper-case
// (e7e8Q), as some programs write it.
int32_t promotionKindOf(std::string_view move);

// After move was played as the game plays it (its pawn became a queen), puts the piece its promotion
// letter names on the to-square instead. Does nothing for a move without n, b or r.
void placePromotedPiece(Board& board, std::string_view move);

// The game's turn pipeline on position: check, the castlings allowed and the legal moves of the side
// to move.
TurnRules turnRulesOf(const Position& position);

// The legal moves of the side to move, from the game's turn pipeline.
MoveList legalMovesOf(const Position& position);

// Plays move (legal in position) as the game does, with its promotion letter, and passes the turn.
void playPositionMove(Position& position, std::string_view move);
