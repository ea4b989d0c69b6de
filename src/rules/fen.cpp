// The FEN reader: fields split, each checked, then the position as a whole.
#include "rules/fen.h"

#include <vector>

#include "chess/castling.h"
#include "rules/legality.h"
#include "rules/outside_text.h"

namespace {

constexpr int32_t kMaxFullMoves = 100000;  // keeps plyCount far inside int32
constexpr int32_t kMaxHalfmoveClock = 100000;
constexpr size_t kMaxClockDigits = 9;  // a longer number without leading zeros is out of range anyway

// The piece a placement letter names (PNBRQK white, pnbrqk black), kEmpty for any other character.
PieceCode pieceOfLetter(char c) {
  switch (c) {
    case 'P': return kWhitePawn;
    case 'N': return kWhiteKnight;
    case 'B': return kWhiteBishop;
    case 'R': return kWhiteRook;
    case 'Q': return kWhiteQueen;
    case 'K': return kWhiteKing;
    case 'p': return kBlackPawn;
    case 'n': return kBlackKnight;
    case 'b': return kBlackBishop;
    case 'r': return kBlackRook;
    case 'q': return kBlackQueen;
    case 'k': return kBlackKing;
    default: return kEmpty;
  }
}

// Fills board from the placement field, rank 8 first; returns what is wrong, or an empty string.
std::string parsePlacement(std::string_view field, Board& board) {
  board.fill(kEmpty);
  int32_t row = 0, file = 0;
  for (const char c : field) {
    const std::string rank = std::to_string(8 - row);
    if (c == '/') {
      if (file != 8) return "rank " + rank + " has " + std::to_string(file) + " squares, not 8";
      if (++row > 7) return "the placement has more than 8 ranks";
      file = 0;
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
      if (file > 8) return "rank " + rank + " has more than 8 squares";
    } else if (const PieceCode piece = pieceOfLetter(c); piece != kEmpty) {
      if (file >= 8) return "rank " + rank + " has more than 8 squares";
      board[row * 8 + file] = piece;
      ++file;
    } else {
      return "the placement has an unknown character " + quotedOutsideText(std::string_view(&c, 1)) +
             " (expected PNBRQK, pnbrqk, 1-8 or /)";
    }
  }
  if (file != 8) return "rank " + std::to_string(8 - row) + " has " + std::to_string(file) + " squares, not 8";
  if (row != 7) return "the placement has " + std::to_string(row + 1) + " ranks, not 8";
  return {};
}

// A right whose king or rook is not at home cannot be the history of a game (the rules would castle
// with a rook that arrives on the corner later): it is dropped and said so in dropped.
std::string parseCastling(std::string_view field, const Board& board, CastlingFlags& rights, std::string& dropped) {
  rights = {0, 0, 0, 0};
  CastlingFlags given{};
  if (field == "-") return {};
  for (const char c : field) {
    const Castling* castling = castlingOfLetter(c);
    if (castling == nullptr) {
      std::string letters;
      for (const Castling& each : kCastlings) letters += each.letter;
      return "castling has an unknown character " + quotedOutsideText(std::string_view(&c, 1)) + " (expected " + letters +
             " or -)";
    }
    if (given[castling->right] == 1) return std::string("castling right ") + c + " is given twice";
    given[castling->right] = 1;
    if (board[castling->kingFrom] != pieceCodeOf(castling->side, kKing) ||
        board[castling->rookFrom] != pieceCodeOf(castling->side, kRook)) {
      if (!dropped.empty()) dropped += "; ";
      dropped += std::string("castling right ") + c + " dropped: it needs the " +
                 (castling->side == kWhite ? "white" : "black") + " king on " + squareNameOf(castling->kingFrom) +
                 " and its rook on " + squareNameOf(castling->rookFrom);
      continue;
    }
    rights[castling->right] = 1;
  }
  return {};
}

// The en passant square is the one a pawn of the side that just moved has passed over: rank 3 when
// black is to move, rank 6 when white is, with that pawn in front of it and the square and the pawn's
// starting square empty.
std::string parseEnPassant(std::string_view field, const Board& board, Side sideToMove, FenPosition& position) {
  position.enPassantFile = 0;
  position.lastMove.clear();
  if (field == "-") return {};
  if (field.size() != 2 || !isSquareName(field[0], field[1])) {
    return "the en passant field " + quotedOutsideText(field) + " is not - or a square such as e3";
  }
  const Square target = squareIndexOf(field);
  const bool whiteJustMoved = sideToMove == kBlack;
  const char wantedRank = whiteJustMoved ? '3' : '6';
  if (field[1] != wantedRank) {
    return "en passant square " + std::string(field) + " must be on rank " + wantedRank + " with " +
           (whiteJustMoved ? "black" : "white") + " to move";
  }
  const Square pawnSquare = enPassantVictimOf(sideToMove, target);
  const Square startSquare = whiteJustMoved ? target + 8 : target - 8;
  const PieceCode pawn = whiteJustMoved ? kWhitePawn : kBlackPawn;
  if (board[pawnSquare] != pawn || board[target] != kEmpty || board[startSquare] != kEmpty) {
    return "en passant square " + std::string(field) + " was not just passed by a " +
           (whiteJustMoved ? "white" : "black") + " pawn's two-square advance";
  }
  position.enPassantFile = fileOf(target) + 1;
  appendSquareName(position.lastMove, startSquare);
  appendSquareName(position.lastMove, pawnSquare);
  return {};
}

}  // namespace

std::string parseFen(std::string_view text, FenPosition& position) {
  const std::vector<std::string_view> fields = splitWords(text, " ");
  if (fields.size() != 6 && fields.size() != 4) {
    return "a FEN has 6 fields (placement, side, castling, en passant, halfmove clock, full-move number) or "
           "the first 4, this one has " +
           std::to_string(fields.size());
  }
  position = FenPosition{};
  if (std::string error = parsePlacement(fields[0], position.board); !error.empty()) return error;

  int32_t whiteKings = 0, blackKings = 0;
  for (Square s = 0; s < 64; ++s) {
    const PieceCode piece = position.board[s];
    whiteKings += piece == kWhiteKing ? 1 : 0;
    blackKings += piece == kBlackKing ? 1 : 0;
    if ((piece == kWhitePawn || piece == kBlackPawn) && (rowOf(s) == 0 || rowOf(s) == 7)) {
      std::string name;
      appendSquareName(name, s);
      return "a pawn stands on " + name + ": pawns cannot stand on rank 1 or 8";
    }
  }
  if (whiteKings != 1) return "white has " + std::to_string(whiteKings) + " kings, not 1";
  if (blackKings != 1) return "black has " + std::to_string(blackKings) + " kings, not 1";

  if (fields[1] == "w") {
    position.sideToMove = kWhite;
  } else if (fields[1] == "b") {
    position.sideToMove = kBlack;
  } else {
    return "the side to move " + quotedOutsideText(fields[1]) + " is not w or b";
  }
  // The side that has just moved cannot have left its king capturable.
  if (canReachKing(position.board, position.sideToMove)) {
    return std::string(position.sideToMove == kWhite ? "black" : "white") + " is in check with " +
           (position.sideToMove == kWhite ? "white" : "black") + " to move";
  }

  if (std::string error = parseCastling(fields[2], position.board, position.castlingRights, position.droppedCastling);
      !error.empty()) {
    return error;
  }
  if (std::string error = parseEnPassant(fields[3], position.board, position.sideToMove, position); !error.empty()) {
    return error;
  }
  // Four fields, as EPD has them: the clocks of a game's start.
  if (fields.size() == 4) {
    position.plyCount = sideNumberOf(position.sideToMove);
    return {};
  }
  int32_t halfmoveClock = 0, fullMove = 0;
  if (!parseWholeNumber(fields[4], kMaxClockDigits, LeadingZeros::refused, kMaxHalfmoveClock, halfmoveClock)) {
    return "the halfmove clock " + quotedOutsideText(fields[4]) + " is not a whole number from 0 to " +
           std::to_string(kMaxHalfmoveClock);
  }
  if (!parseWholeNumber(fields[5], kMaxClockDigits, LeadingZeros::refused, kMaxFullMoves, fullMove)) {
    return "the full-move number " + quotedOutsideText(fields[5]) + " is not a whole number from 0 to " +
           std::to_string(kMaxFullMoves);
  }
  // Move 0, which some programs write for a position set up by hand, is the first move.
  if (fullMove == 0) fullMove = 1;
  position.plyCount = 2 * (fullMove - 1) + sideNumberOf(position.sideToMove);
  return {};
}

void startGameFromPosition(GameContext& ctx, const FenPosition& position) {
  resetForNewGame(ctx);
  ctx.board = position.board;
  ctx.sideToMove = position.sideToMove;
  ctx.castlingRights = position.castlingRights;
  ctx.enPassantFile = position.enPassantFile;
  ctx.lastMove = position.lastMove;
  ctx.plyCount = position.plyCount;
  ctx.setUpPosition = true;
}
