// Reading a move as a player types it, from-to or SAN, against the legal moves of the turn.
#pragma once

#include <string>
#include <string_view>

#include "rules/position.h"

enum class MoveReading { legal, notUnderstood, illegal, ambiguous };

struct ReadMove {
  MoveReading reading = MoveReading::notUnderstood;
  MoveText move;       // when legal: one of legalMoves, four characters (a pawn always becomes a queen)
  std::string reason;  // otherwise: one sentence for the player, ending with a full stop
};

// Reads text as the side to move's move in position, whose legal list is legalMoves (the game's own,
// as the turn pipeline gives it). Takes from-to ("e2e4", "e2-e4", "e7e8q") and SAN ("Nf3", "exd5",
// "Nbd7", "O-O", "0-0-0", "e8=Q+", "Qh4#"), with surrounding blanks, check and annotation marks, and
// the cases players use ("nf3", "E2E4", "o-o"; a lower-case "b" is a pawn's file first, a bishop when
// no pawn move fits). The game never underpromotes: "e8=N" is refused with its reason.
ReadMove readMove(const Position& position, std::string_view legalMoves, std::string_view text);
