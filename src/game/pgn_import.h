// A game read from PGN made the game's own: its start, and each SAN move read against its position
// into the game's four-character moves, or the reason the game's rules cannot hold it.
#pragma once

#include <string>

#include "chess/game_context.h"
#include "game/pgn_reader.h"
#include "rules/fen.h"

struct ImportedGame {
  bool setUp = false;  // the game starts from start, not from the initial position
  FenPosition start;
  MoveList moves;      // four characters each, as ctx.moveHistory holds them
  std::string result;  // "1-0", "0-1", "1/2-1/2" or "*": the text's, or its end's when the text says * or nothing
  std::string note;    // what the FEN said that its pieces cannot have (a castling right dropped), or empty
};

// Plays game on ctx from its start, each SAN move read by readMove at a turn begun for it, and begins
// the turn after the last (the game can then be looked through, or taken up and played on). Returns an
// empty string and fills out, or returns why the game cannot be held, naming the half-move (counted from
// the game's first move) and the move: "half-move 7, 4. Nxe5: No knight can go to e5 now." Refused: a
// move that is illegal, ambiguous or not a move; an underpromotion (the game always makes a queen); a
// castling that chess allows but the game's stricter castling refuses; a null move; a move after the end
// of the game (checkmate, stalemate, the fourth occurrence of a position); a FEN the game cannot set up
// or a SetUp tag that contradicts it; a variant other than standard chess; a result that contradicts the
// game's end or the Result tag. A FEN of the initial position is read as no FEN at all.
std::string importPgnGame(const PgnGame& game, GameContext& ctx, ImportedGame& out);
