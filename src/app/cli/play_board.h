// The terminal game's board as lines of text: letters or Unicode symbols, plain or on coloured squares.
#pragma once

#include <string>

#include "chess/board.h"

// The colours a board's squares may be painted in with terminal escape sequences: none, the eight
// that every colour terminal has, or the 256 of xterm's palette.
enum class SquareColours { none, eight, palette256 };

// How the board is drawn: Unicode chess symbols or letters (K Q R B N P, lower case for black), and
// the colours of its squares.
struct BoardLook {
  bool unicode = false;
  SquareColours colours = SquareColours::none;
};

// The squares a board marks: the last move's, from and to, and the king in check; -1 for none.
struct BoardMarks {
  Square from = -1;
  Square to = -1;
  Square checkedKing = -1;
};

// The board's ten lines, each ending in '\n': the file letters, the eight ranks with their digits on
// both sides, the file letters again. Seen from white's side, or from black's when fromBlack. The
// marked squares are painted in colour; without colour the mark stands in the column after the
// square: '*' for the last move's squares, '+' for the king in check.
std::string boardLines(const Board& board, bool fromBlack, BoardLook look, BoardMarks marks);

// The king of the side to move when it is in check, else -1.
Square checkedKingOf(const Board& board, Side sideToMove, bool inCheck);
