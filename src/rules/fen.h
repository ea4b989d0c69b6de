// Setting up a game from a position in Forsyth-Edwards Notation. Pure: no I/O.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "chess/game_context.h"
#include "rules/position.h"

// What a FEN says about the game, checked for sense.
struct FenPosition : Position {
  int32_t plyCount = 0;  // from the full-move number and the side to move
  // The castling rights the FEN gave that its pieces cannot have, one clause each ("castling right K
  // dropped: ..."), joined by "; "; empty when none was dropped.
  std::string droppedCastling;
};

// Reads the six fields "placement side castling en-passant halfmove fullmove", separated by single or
// repeated spaces, or the first four alone (as EPD has them: halfmove clock 0, move 1). Returns an
// empty string and fills position, or returns what is wrong (position is then unspecified). Rejected:
// a wrong field count, an unknown character, a rank not of eight squares, other than one king per
// side, a pawn on the first or last rank, the side not to move in check, a castling right given
// twice, an en passant square that no two-square advance can have just passed, numbers out of range.
// A castling right whose king or rook is not on its home square is dropped and named in
// droppedCastling. The halfmove clock is read and ignored: the game has no fifty-move rule. A
// full-move number of 0, as some programs write, is read as 1.
std::string parseFen(std::string_view text, FenPosition& position);

// A new game from position: histories cleared and beginning here, setUpPosition set. The turn is not
// started (beginTurn does that).
void startGameFromPosition(GameContext& ctx, const FenPosition& position);
