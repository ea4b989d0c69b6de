// SAN from the legal list of the turn and the position after the move, both as the game computes them.
#include "rules/san.h"

#include <utility>

#include "chess/castling.h"
#include "rules/legality.h"

namespace {

constexpr char kPieceLetters[] = " PNBRQK";  // by piece kind

void appendFile(std::string& text, Square s) { text += static_cast<char>('a' + fileOf(s)); }
void appendRank(std::string& text, Square s) { text += static_cast<char>('8' - rowOf(s)); }

// What tells the move from-to apart from the other legal moves of the same piece to the same square:
// nothing, the from-file, the from-rank, or both. A piece that cannot legally go there does not count.
void appendDisambiguation(std::string& text, const Board& board, std::string_view legalMoves, Square from, Square to) {
  bool ambiguous = false, sameFile = false, sameRank = false;
  for (int32_t k = 1; k <= moveCount(legalMoves); ++k) {
    const std::string_view other = moveAt(legalMoves, k);
    const Square otherFrom = moveFrom(other);
    if (moveTo(other) != to || otherFrom == from || board[otherFrom] != board[from]) continue;
    ambiguous = true;
    sameFile = sameFile || fileOf(otherFrom) == fileOf(from);
    sameRank = sameRank || rowOf(otherFrom) == rowOf(from);
  }
  if (!ambiguous) return;
  if (!sameFile) {
    appendFile(text, from);
  } else if (!sameRank) {
    appendRank(text, from);
  } else {
    appendFile(text, from);
    appendRank(text, from);
  }
}

}  // namespace

std::string sanOf(const Position& position, std::string_view legalMoves, std::string_view move) {
  if (!listContains(legalMoves, move.substr(0, kMoveTextLength)) &&
      !isChessCastling(position.board, position.sideToMove, position.castlingRights, move)) {
    return {};
  }
  const Board& board = position.board;
  const Square from = moveFrom(move), to = moveTo(move);
  const int32_t kind = pieceKindOf(board[from]);
  const bool promotes = isPromotion(board, from, to);
  if (move.size() != kMoveTextLength && (!promotes || promotionKindOf(move) == 0)) return {};
  const bool sideways = fileOf(from) != fileOf(to);
  std::string san;
  if (const Castling* castling = castlingOfMove(board, from, to)) {
    san = isKingSide(*castling) ? "O-O" : "O-O-O";
  } else if (kind == kPawn) {
    // A pawn that changes file captures, en passant included (it lands on an empty square).
    if (sideways) {
      appendFile(san, from);
      san += 'x';
    }
    appendSquareName(san, to);
    if (promotes) {
      san += '=';
      san += kPieceLetters[promotionKindOf(move)];
    }
  } else {
    san += kPieceLetters[kind];
    appendDisambiguation(san, board, legalMoves, from, to);
    if (board[to] != kEmpty) san += 'x';
    appendSquareName(san, to);
  }

  Position after = position;
  playPositionMove(after, move);
  const TurnRules reply = turnRulesOf(after);
  if (reply.inCheck) san += reply.legalMoves.empty() ? '#' : '+';
  return san;
}

bool sanOfMoves(std::span<const std::string_view> moves, std::vector<std::string>& out) {
  out.clear();
  Position position = initialPosition();
  for (const std::string_view move : moves) {
    std::string san = sanOf(position, legalMovesOf(position), move);
    if (san.empty()) return false;
    out.push_back(std::move(san));
    playPositionMove(position, move);
  }
  return true;
}
