// The four castlings: each one's right in CastlingFlags, its FEN letter and its king's and rook's squares.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "chess/bitboard.h"
#include "chess/board.h"

struct Castling {
  int32_t right;  // its entry in CastlingFlags
  char letter;    // its letter in a FEN's castling field
  Side side;
  Square kingFrom, kingTo, rookFrom, rookTo;
  // The squares from the king's neighbour to the rook's corner, the rook's included: all but the rook's
  // must be empty to castle (between), and the game's castling wants none of them attacked (path).
  SquareSet path, between;
};

// A castling from its right, letter, side and the names of its four squares.
constexpr Castling castlingOf(int32_t right, char letter, Side side, std::string_view kingFrom, std::string_view kingTo,
                              std::string_view rookFrom, std::string_view rookTo) {
  Castling castling{right,
                    letter,
                    side,
                    squareIndexOf(kingFrom),
                    squareIndexOf(kingTo),
                    squareIndexOf(rookFrom),
                    squareIndexOf(rookTo),
                    0,
                    0};
  const int32_t step = castling.rookFrom < castling.kingFrom ? -1 : 1;
  for (Square s = castling.kingFrom + step; s != castling.rookFrom + step; s += step) castling.path |= bitOf(s);
  castling.between = castling.path & ~bitOf(castling.rookFrom);
  return castling;
}

// In the order a FEN writes the rights: K Q k q.
inline constexpr std::array<Castling, 4> kCastlings = {{
    castlingOf(kWhiteKingSide, 'K', kWhite, "e1", "g1", "h1", "f1"),
    castlingOf(kWhiteQueenSide, 'Q', kWhite, "e1", "c1", "a1", "d1"),
    castlingOf(kBlackKingSide, 'k', kBlack, "e8", "g8", "h8", "f8"),
    castlingOf(kBlackQueenSide, 'q', kBlack, "e8", "c8", "a8", "d8"),
}};

// The two castlings of side, king side first.
constexpr std::span<const Castling, 2> castlingsOf(Side side) {
  return std::span<const Castling, 2>(kCastlings.data() + (side == kWhite ? 0 : 2), 2);
}

// The square side's king castles from.
constexpr Square kingHomeOf(Side side) { return castlingsOf(side)[0].kingFrom; }

// The castling whose king lands on kingTo, or nullptr when none does.
constexpr const Castling* castlingWithKingTo(Square kingTo) {
  for (const Castling& castling : kCastlings) {
    if (castling.kingTo == kingTo) return &castling;
  }
  return nullptr;
}

// The castling a move from-to makes: a king moving two files, as only castling moves it; nullptr for
// any other move.
constexpr const Castling* castlingOfMove(const Board& board, Square from, Square to) {
  const int32_t files = fileOf(from) - fileOf(to);
  if (pieceKindOf(board[from]) != kKing || (files != 2 && files != -2)) return nullptr;
  return castlingWithKingTo(to);
}

// True for the castlings with the rook on the h-file, written O-O.
constexpr bool isKingSide(const Castling& castling) { return castling.rookFrom > castling.kingFrom; }

// The castling that FEN letter names, or nullptr for any other character.
constexpr const Castling* castlingOfLetter(char letter) {
  for (const Castling& castling : kCastlings) {
    if (castling.letter == letter) return &castling;
  }
  return nullptr;
}

// Clears both castling rights of side, as its king's move does.
constexpr void dropCastlingRightsOf(CastlingFlags& rights, Side side) {
  for (const Castling& castling : castlingsOf(side)) rights[castling.right] = 0;
}

// Clears the right of the castling whose rook's corner is square, if any.
constexpr void dropCornerRight(CastlingFlags& rights, Square square) {
  for (const Castling& castling : kCastlings) {
    if (castling.rookFrom == square) rights[castling.right] = 0;
  }
}

// Moves the castling's rook from its corner to the square the king passes over.
constexpr void moveCastlingRook(Board& board, const Castling& castling) {
  board[castling.rookFrom] = kEmpty;
  board[castling.rookTo] = pieceCodeOf(castling.side, kRook);
}
