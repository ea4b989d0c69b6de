// Moves and boards in words: piece names, squares, captures, castling and promotion spelt out.
#include "rules/move_words.h"

#include "chess/castling.h"

namespace {

// Words a move or a whole board in English. Both go through one table of names indexed by piece
// kind. A move is worded from the board before it is played, since the mover, the piece taken and
// a castling are all read off that board.
constexpr const char* kKindNames[] = {"", "pawn", "knight", "bishop", "rook", "queen", "king"};

}  // namespace

const char* pieceKindName(PieceCode code) { return kKindNames[pieceKindOf(code)]; }

const char* sideName(Side sideToMove) { return sideToMove == kWhite ? "white" : "black"; }

std::string moveInWords(const Position& position, std::string_view move) {
  const Board& board = position.board;
  const Square from = moveFrom(move), to = moveTo(move);
  const PieceCode piece = board[from];
  const int32_t kind = pieceKindOf(piece);
  // Castling is settled first, or it would read as a plain king move to another square.
  if (const Castling* castling = castlingOfMove(board, from, to)) {
    return isKingSide(*castling) ? "king castles king side" : "king castles queen side";
  }
  std::string words = pieceKindName(piece);
  words += ' ';
  appendSquareName(words, from);
  // A pawn that changes file onto an empty square takes the pawn beside it, en passant.
  const bool enPassant = kind == kPawn && fileOf(from) != fileOf(to) && board[to] == kEmpty;
  if (board[to] != kEmpty || enPassant) {
    words += " takes ";
    // En passant lands on an empty square, whose kind has an empty name, so the word is given
    // here.
    words += enPassant ? "pawn" : pieceKindName(board[to]);
    words += ' ';
  } else {
    words += " to ";
  }
  appendSquareName(words, to);
  if (enPassant) words += " en passant";
  if (isPromotion(board, from, to)) {
    words += ", becomes a ";
    // e7e8 reads as a queen, e7e8n as a knight.
    words += kKindNames[promotionKindOf(move)];
  }
  return words;
}

std::string boardInWords(const Board& board) {
  std::string words;
  for (int32_t row = 0; row < 8; ++row) {
    if (row > 0) words += ' ';
    words += "Rank ";
    words += static_cast<char>('8' - row);
    words += ':';
    bool empty = true;
    for (int32_t file = 0; file < 8; ++file) {
      // Row 0 is rank 8: square 0 is a8, and row 7 with file 4 gives 60, e1.
      const Square s = 8 * row + file;
      if (board[s] == kEmpty) continue;
      words += empty ? " " : ", ";
      words += pieceSideOf(board[s]) == kWhite ? "white " : "black ";
      words += pieceKindName(board[s]);
      words += ' ';
      appendSquareName(words, s);
      empty = false;
    }
    words += empty ? " empty." : ".";
  }
  return words;
}
