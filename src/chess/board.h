// The board vocabulary shared by every subsystem: squares, piece codes, sides, boards, moves as text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Square 0 is a8, 7 is h8, 56 is a1, 63 is h1; row 0 is rank 8, file 0 is the a-file.
using Square = int32_t;
// 0 empty; 1..12 white and black pawn, knight, bishop, rook, queen, king (odd white, even black).
using PieceCode = int32_t;
// A side: the colour of a piece (none for an empty square) and the side to move (white or black).
// Its own type, so that no bare number passes for a side; sideNumberOf and sideOfNumber convert.
enum class Side : int32_t { none = 0, white = 1, black = 2 };
using Board = std::array<PieceCode, 64>;
// Four flags: 0 black queen side (a8), 1 black king side (h8), 2 white queen side (a1), 3 white king side (h1).
using CastlingFlags = std::array<int32_t, 4>;
// Four characters, from-square name then to-square name: "e2e4".
using MoveText = std::string;
// Concatenated MoveText entries in generation order.
using MoveList = std::string;

constexpr Side kWhite = Side::white;
constexpr Side kBlack = Side::black;
constexpr Side kNoSide = Side::none;

constexpr PieceCode kEmpty = 0;
constexpr PieceCode kWhitePawn = 1, kBlackPawn = 2;
constexpr PieceCode kWhiteKnight = 3, kBlackKnight = 4;
constexpr PieceCode kWhiteBishop = 5, kBlackBishop = 6;
constexpr PieceCode kWhiteRook = 7, kBlackRook = 8;
constexpr PieceCode kWhiteQueen = 9, kBlackQueen = 10;
constexpr PieceCode kWhiteKing = 11, kBlackKing = 12;

constexpr int32_t kPawn = 1, kKnight = 2, kBishop = 3, kRook = 4, kQueen = 5, kKing = 6;

constexpr int32_t kBlackQueenSide = 0, kBlackKingSide = 1, kWhiteQueenSide = 2, kWhiteKingSide = 3;

constexpr int32_t kMoveTextLength = 4;

// The number a side to move is written as outside the game (0 white, 1 black): the state's print,
// the page's record, the parity of the ply count. With sideIndexOf, the only ways from a Side to a number.
constexpr int32_t sideNumberOf(Side sideToMove) { return sideToMove == kWhite ? 0 : 1; }
constexpr Side sideOfNumber(int32_t number) { return number == 0 ? kWhite : kBlack; }
constexpr Side otherSide(Side side) { return side == kWhite ? kBlack : kWhite; }
// The entry of side in an array indexed by side (1 white, 2 black, 0 none).
constexpr size_t sideIndexOf(Side side) { return static_cast<size_t>(side); }
constexpr int32_t fileOf(Square s) { return s & 7; }
constexpr int32_t rowOf(Square s) { return s >> 3; }

// A square's shade: a8 and h1 are light.
constexpr int32_t kLightShade = 1, kDarkShade = 2;
constexpr int32_t squareShadeOf(Square s) { return (rowOf(s) + fileOf(s)) % 2 == 0 ? kLightShade : kDarkShade; }

// The square of a two-character name such as "e2"; defined for the 64 names only.
constexpr Square squareIndexOf(std::string_view name) { return 8 * ('8' - name[1]) + (name[0] - 'a'); }

constexpr bool isSquareName(char fileLetter, char rankDigit) {
  return fileLetter >= 'a' && fileLetter <= 'h' && rankDigit >= '1' && rankDigit <= '8';
}

// True for exactly four characters naming two squares, as "e2e4".
constexpr bool isMoveText(std::string_view text) {
  return text.size() == kMoveTextLength && isSquareName(text[0], text[1]) && isSquareName(text[2], text[3]);
}

constexpr Square moveFrom(std::string_view move) { return squareIndexOf(move.substr(0, 2)); }
constexpr Square moveTo(std::string_view move) { return squareIndexOf(move.substr(2, 2)); }

// Appends the name of square s ("a8".."h1") to text.
inline void appendSquareName(std::string& text, Square s) {
  const char name[2] = {static_cast<char>('a' + fileOf(s)), static_cast<char>('8' - rowOf(s))};
  text.append(name, 2);
}

// The name of square s, "a8".."h1".
inline std::string squareNameOf(Square s) {
  std::string name;
  appendSquareName(name, s);
  return name;
}

// Writes the four characters of the move from-to at out.
inline void writeMoveText(char* out, Square from, Square to) {
  out[0] = static_cast<char>('a' + fileOf(from));
  out[1] = static_cast<char>('8' - rowOf(from));
  out[2] = static_cast<char>('a' + fileOf(to));
  out[3] = static_cast<char>('8' - rowOf(to));
}

inline void appendMove(MoveList& list, Square from, Square to) {
  char move[kMoveTextLength];
  writeMoveText(move, from, to);
  list.append(move, kMoveTextLength);
}

inline int32_t moveCount(std::string_view list) { return static_cast<int32_t>(list.size() / kMoveTextLength); }

// Move k of a list, counting from 1.
inline std::string_view moveAt(std::string_view list, int32_t k) {
  return list.substr(static_cast<size_t>(k - 1) * kMoveTextLength, kMoveTextLength);
}

// True when move is one of the entries of list, compared entry by entry.
inline bool listContains(std::string_view list, std::string_view move) {
  if (move.size() != kMoveTextLength) return false;
  for (size_t i = 0; i + kMoveTextLength <= list.size(); i += kMoveTextLength) {
    if (list.compare(i, kMoveTextLength, move) == 0) return true;
  }
  return false;
}

// Codes are never negative, so the halving is a shift.
constexpr int32_t pieceKindOf(PieceCode code) { return (code + 1) >> 1; }
constexpr Side pieceSideOf(PieceCode code) { return code == kEmpty ? kNoSide : (code & 1) != 0 ? kWhite : kBlack; }
constexpr PieceCode pieceCodeOf(Side side, int32_t kind) { return kind * 2 - (side == kWhite ? 1 : 0); }

// The square of the pawn that mover's pawn takes en passant by landing on to: the square it passed.
constexpr Square enPassantVictimOf(Side mover, Square to) { return mover == kWhite ? to + 8 : to - 8; }

// The row where a pawn of side promotes: row 0 (rank 8) for white, row 7 (rank 1) for black.
constexpr int32_t promotionRowOf(Side side) { return side == kWhite ? 0 : 7; }

// True when the move from-to takes a pawn onto its promotion row.
constexpr bool isPromotion(const Board& board, Square from, Square to) {
  return pieceKindOf(board[from]) == kPawn && rowOf(to) == promotionRowOf(pieceSideOf(board[from]));
}

// A promotion happens on the from-square, before the piece moves: the pawn becomes a queen of its colour.
constexpr void promoteBeforeMoving(Board& board, Square from, Square to) {
  if (isPromotion(board, from, to)) board[from] = pieceCodeOf(pieceSideOf(board[from]), kQueen);
}

// The same as isPromotion for a move's text, from its first four characters.
constexpr bool isPromotion(const Board& board, std::string_view move) {
  return isPromotion(board, moveFrom(move), moveTo(move));
}

// The starting position, a8 first.
constexpr Board kInitialBoard = {
    8, 4, 6, 10, 12, 6, 4, 8,  //
    2, 2, 2, 2,  2,  2, 2, 2,  //
    0, 0, 0, 0,  0,  0, 0, 0,  //
    0, 0, 0, 0,  0,  0, 0, 0,  //
    0, 0, 0, 0,  0,  0, 0, 0,  //
    0, 0, 0, 0,  0,  0, 0, 0,  //
    1, 1, 1, 1,  1,  1, 1, 1,  //
    7, 3, 5, 9,  11, 5, 3, 7,  //
};
