// The four castlings: each one's right in CastlingFlags, its FEN letter and its king's and rook's squares.
#pragma once

#include <array>
#include <cstdint>

#include "chess/bitboard.h"
#include "chess/board.h"

struct Castling {
  int32_t right;  // its entry in CastlingFlags
  char letter;    // its letter in a FEN's castling field
  Side side;
  Square kingFrom, kingTo, rookFrom, rookTo;
};

// In the order a FEN writes the rights: K Q k q.
inline constexpr std::array<Castling, 4> kCastlings = {{
    {kWhiteKingSide, 'K', kWhite, squareIndexOf("e1"), squareIndexOf("g1"), squareIndexOf("h1"), squareIndexOf("f1")},
    {kWhiteQueenSide, 'Q', kWhite, squareIndexOf("e1"), squareIndexOf("c1"), squareIndexOf("a1"), squareIndexOf("d1")},
    {kBlackKingSide, 'k', kBlack, squareIndexOf("e8"), squareIndexOf("g8"), squareIndexOf("h8"), squareIndexOf("f8")},
    {kBlackQueenSide, 'q', kBlack, squareIndexOf("e8"), squareIndexOf("c8"), squareIndexOf("a8"), squareIndexOf("d8")},
}};

// The square side's king castles from.
constexpr Square kingHomeOf(Side side) { return side == kWhite ? kCastlings[0].kingFrom : kCastlings[2].kingFrom; }

// The castling whose king lands on kingTo, or nullptr when none does.
constexpr const Castling* castlingWithKingTo(Square kingTo) {
  for (const Castling& castling : kCastlings) {
    if (castling.kingTo == kingTo) return &castling;
  }
  return nullptr;
}

// The castling that FEN letter names, or nullptr for any other character.
constexpr const Castling* castlingOfLetter(char letter) {
  for (const Castling& castling : kCastlings) {
    if (castling.letter == letter) return &castling;
  }
  return nullptr;
}

// The squares from the king's neighbour to the rook's corner, the rook's included: all but the rook's
// must be empty to castle, and the game's castling wants none of them attacked.
constexpr SquareSet castlingPathOf(const Castling& castling) {
  SquareSet path = 0;
  const int32_t step = castling.rookFrom < castling.kingFrom ? -1 : 1;
  for (Square s = castling.kingFrom + step; s != castling.rookFrom + step; s += step) path |= bitOf(s);
  return path;
}

// Clears both castling rights of side, as its king's move does.
constexpr void dropCastlingRightsOf(CastlingFlags& rights, Side side) {
  for (const Castling& castling : kCastlings) {
    if (castling.side == side) rights[castling.right] = 0;
  }
}

// Moves the castling's rook from its corner to the square the king passes over.
constexpr void moveCastlingRook(Board& board, const Castling& castling) {
  board[castling.rookFrom] = kEmpty;
  board[castling.rookTo] = pieceCodeOf(castling.side, kRook);
}
