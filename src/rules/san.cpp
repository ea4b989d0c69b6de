// SAN from the legal list of the turn and the position after the move, both as the game computes them.
#include "rules/san.h"

#include <cstdlib>
#include <utility>

#include "rules/legality.h"
#include "rules/move_apply.h"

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

int32_t promotionKindOf(std::string_view move) {
  if (move.size() == kMoveTextLength) return kQueen;
  if (move.size() != kMoveTextLength + 1) return 0;
  switch (move[kMoveTextLength]) {
    case 'q': return kQueen;
    case 'r': return kRook;
    case 'b': return kBishop;
    case 'n': return kKnight;
    default: return 0;
  }
}

void placePromotedPiece(Board& board, std::string_view move) {
  const int32_t kind = promotionKindOf(move);
  if (kind == 0 || kind == kQueen) return;
  const Square to = moveTo(move);
  board[to] = pieceCodeOf(pieceSideOf(board[to]), kind);
}

SanPosition initialSanPosition() { return SanPosition{kInitialBoard, 0, {1, 1, 1, 1}, 0, {}}; }

MoveList legalMovesOf(const SanPosition& position) {
  TurnRules rules;
  runTurnPipeline(position.board, position.sideToMove, position.castlingRights, position.enPassantFile,
                  position.lastMove, rules);
  return rules.legalMoves;
}

void playSanMove(SanPosition& position, std::string_view move) {
  MoveEffects effects;
  playMove(position.board, position.castlingRights, position.sideToMove, moveFrom(move), moveTo(move), effects);
  placePromotedPiece(position.board, move);
  position.enPassantFile = effects.enPassantFile;
  position.sideToMove = 1 - position.sideToMove;
  position.lastMove.assign(move.substr(0, kMoveTextLength));
}

std::string sanOf(const SanPosition& position, std::string_view legalMoves, std::string_view move) {
  if (!listContains(legalMoves, move.substr(0, kMoveTextLength)) &&
      !isChessCastling(position.board, position.sideToMove, position.castlingRights, move)) {
    return {};
  }
  const Board& board = position.board;
  const Square from = moveFrom(move), to = moveTo(move);
  const int32_t kind = pieceKindOf(board[from]);
  const bool promotes = kind == kPawn && (rowOf(to) == 0 || rowOf(to) == 7);
  if (move.size() != kMoveTextLength && (!promotes || promotionKindOf(move) == 0)) return {};
  const bool sideways = fileOf(from) != fileOf(to);
  std::string san;
  if (kind == kKing && std::abs(fileOf(from) - fileOf(to)) == 2) {
    san = fileOf(to) == 6 ? "O-O" : "O-O-O";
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

  SanPosition after = position;
  playSanMove(after, move);
  TurnRules reply;
  runTurnPipeline(after.board, after.sideToMove, after.castlingRights, after.enPassantFile, after.lastMove, reply);
  if (reply.inCheck == 1) san += reply.legalMoves.empty() ? '#' : '+';
  return san;
}

bool sanOfGame(std::string_view moveHistory, std::vector<std::string>& out) {
  std::vector<std::string_view> moves;
  for (int32_t k = 1; k <= moveCount(moveHistory); ++k) moves.push_back(moveAt(moveHistory, k));
  return sanOfMoves(moves, out);
}

bool sanOfMoves(std::span<const std::string_view> moves, std::vector<std::string>& out) {
  out.clear();
  SanPosition position = initialSanPosition();
  for (const std::string_view move : moves) {
    std::string san = sanOf(position, legalMovesOf(position), move);
    if (san.empty()) return false;
    out.push_back(std::move(san));
    playSanMove(position, move);
  }
  return true;
}
