// The move reader: the typed text is parsed into a pattern, then matched against the legal list.
#include "rules/move_reader.h"

#include "chess/castling.h"
#include "rules/move_words.h"
#include "rules/outside_text.h"
#include "rules/san.h"

namespace {

// What the text asks for: a piece kind, where it lands, and whatever it says of where it comes from.
struct MovePattern {
  int32_t kind = 0;       // 0 when a from-square names the piece instead
  int32_t fromFile = -1;  // -1 when not given
  int32_t fromRank = -1;  // row of the from-square (0 is rank 8), -1 when not given
  Square to = -1;
  int32_t castleFile = -1;    // the king's to-file for a castling: 6 king side, 2 queen side
  int32_t promotionKind = 0;  // 0 when no promotion letter was given
};

bool isFile(char c) { return c >= 'a' && c <= 'h'; }
bool isRank(char c) { return c >= '1' && c <= '8'; }

int32_t pieceKindOfLetter(char letter) {
  switch (letter) {
    case 'N': return kKnight;
    case 'B': return kBishop;
    case 'R': return kRook;
    case 'Q': return kQueen;
    case 'K': return kKing;
    default: return 0;
  }
}

// The text without the blanks, check, mate and annotation marks at its end.
std::string_view trimmedEnd(std::string_view text) {
  while (!text.empty()) {
    const char c = text.back();
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '+' && c != '#' && c != '!' && c != '?') break;
    text.remove_suffix(1);
  }
  return text;
}

// The text without surrounding blanks and the marks at its end, an en passant mark among them.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  text = trimmedEnd(text);
  for (const std::string_view mark : {std::string_view("e.p."), std::string_view("ep")}) {
    if (text.size() > mark.size() + 2 && text.substr(text.size() - mark.size()) == mark) {
      text = trimmedEnd(text.substr(0, text.size() - mark.size()));
    }
  }
  return text;
}

// "O-O", "0-0", "o-o" and the queen side's three; the king's to-file, or -1.
int32_t castlingFileOf(std::string_view text) {
  std::string letters;
  for (const char c : lowerCaseAscii(text)) {
    if (c != '-') letters += c == '0' ? 'o' : c;
  }
  if (letters == "oo") return 6;
  if (letters == "ooo") return 2;
  return -1;
}

// The square and promotion part at the end of a move: "e8", "e8=q", "e8q" (already in lower case).
bool readTarget(std::string_view text, MovePattern& pattern) {
  if (text.size() >= 3) {
    const char last = text.back();
    const int32_t kind = pieceKindOfLetter(static_cast<char>(last - 'a' + 'A'));
    if (kind != 0 && kind != kKing) {
      pattern.promotionKind = kind;
      text.remove_suffix(1);
      if (!text.empty() && text.back() == '=') text.remove_suffix(1);
    }
  }
  if (text.size() != 2 || !isFile(text[0]) || !isRank(text[1])) return false;
  pattern.to = squareIndexOf(text);
  return true;
}

// From-to in any case, with an optional dash or x between the squares: "e2e4", "E2-E4", "e7e8q".
bool readFromTo(std::string_view text, MovePattern& pattern) {
  const std::string lowered = lowerCaseAscii(text);
  if (lowered.size() < 4 || !isFile(lowered[0]) || !isRank(lowered[1])) return false;
  std::string_view rest = std::string_view(lowered).substr(2);
  if (rest.front() == '-' || rest.front() == 'x') rest.remove_prefix(1);
  if (!readTarget(rest, pattern)) return false;
  pattern.fromFile = lowered[0] - 'a';
  pattern.fromRank = '8' - lowered[1];
  return true;
}

// SAN with the piece letter as given: "Nf3", "Nbd7", "R1e2", "Qh4e1", "exd5", "e8=Q". The squares may
// be in either case; kind is the piece kind the first letter names, 0 for a pawn.
bool readSan(std::string_view text, int32_t kind, MovePattern& pattern) {
  const std::string lowered = lowerCaseAscii(text.substr(kind == 0 ? 0 : 1));
  std::string_view rest = lowered;
  // The target is the last square named; what comes before it (file, rank, x) says where from.
  size_t at = rest.size();
  for (size_t i = 0; i + 1 < rest.size(); ++i) {
    if (isFile(rest[i]) && isRank(rest[i + 1])) at = i;
  }
  if (at == rest.size() || !readTarget(rest.substr(at), pattern)) return false;
  std::string_view from = rest.substr(0, at);
  if (!from.empty() && (from.back() == 'x' || from.back() == ':')) from.remove_suffix(1);
  if (!from.empty() && isFile(from.front())) {
    pattern.fromFile = from.front() - 'a';
    from.remove_prefix(1);
  }
  if (!from.empty() && isRank(from.front())) {
    pattern.fromRank = '8' - from.front();
    from.remove_prefix(1);
  }
  if (!from.empty()) return false;
  // A pawn's move names its file only when it captures; "e2e4" written as "e2e4" is from-to.
  if (kind == 0 && pattern.fromRank != -1) return false;
  pattern.kind = kind == 0 ? kPawn : kind;
  return true;
}

bool fits(const Board& board, const MovePattern& pattern, std::string_view move) {
  const Square from = moveFrom(move), to = moveTo(move);
  const int32_t kind = pieceKindOf(board[from]);
  if (pattern.castleFile != -1) {
    const Castling* castling = castlingOfMove(board, from, to);
    return castling != nullptr && fileOf(castling->kingTo) == pattern.castleFile;
  }
  if (to != pattern.to) return false;
  if (pattern.kind != 0 && kind != pattern.kind) return false;
  if (pattern.fromFile != -1 && fileOf(from) != pattern.fromFile) return false;
  if (pattern.fromRank != -1 && rowOf(from) != pattern.fromRank) return false;
  return true;
}

// The legal moves that fit the pattern, in the list's order.
struct Matches {
  int32_t count = 0;
  std::string_view first;
  MoveList moves;
};

Matches matchesOf(const Board& board, std::string_view legalMoves, const MovePattern& pattern) {
  Matches matches;
  for (int32_t k = 1; k <= moveCount(legalMoves); ++k) {
    const std::string_view move = moveAt(legalMoves, k);
    if (!fits(board, pattern, move)) continue;
    if (matches.count++ == 0) matches.first = move;
    matches.moves += move;
  }
  return matches;
}

ReadMove refused(MoveReading reading, std::string reason) { return ReadMove{reading, {}, std::move(reason)}; }

// Why a from-to that is not in the legal list cannot be played.
ReadMove refusedFromTo(const Position& position, const MovePattern& pattern) {
  const Square from = 8 * pattern.fromRank + pattern.fromFile;
  const PieceCode piece = position.board[from];
  const std::string fromName = squareNameOf(from), toName = squareNameOf(pattern.to);
  if (piece == kEmpty) return refused(MoveReading::illegal, "There is no piece on " + fromName + ".");
  if (pieceSideOf(piece) != position.sideToMove) {
    return refused(MoveReading::illegal, "The " + std::string(pieceKindName(piece)) + " on " + fromName + " is " +
                                             sideName(otherSide(position.sideToMove)) + "'s.");
  }
  return refused(MoveReading::illegal,
                 "The " + std::string(pieceKindName(piece)) + " on " + fromName + " cannot go to " + toName + " now.");
}

// Why a SAN that fits no legal move, or several, cannot be played; several are named in SAN.
ReadMove refusedSan(const Position& position, std::string_view legalMoves, const MovePattern& pattern,
                    const Matches& matches) {
  if (pattern.castleFile != -1) {
    return refused(MoveReading::illegal, std::string("Castling ") + (pattern.castleFile == 6 ? "king" : "queen") +
                                             " side is not possible now.");
  }
  const std::string kind = pieceKindName(pieceCodeOf(kWhite, pattern.kind));
  const std::string toName = squareNameOf(pattern.to);
  if (matches.count == 0) return refused(MoveReading::illegal, "No " + kind + " can go to " + toName + " now.");
  std::string choices;
  for (int32_t k = 1; k <= matches.count; ++k) {
    if (k > 1) choices += k == matches.count ? " or " : ", ";
    choices += sanOf(position, legalMoves, moveAt(matches.moves, k));
  }
  return refused(MoveReading::ambiguous, "More than one " + kind + " can go to " + toName + ": say " + choices + ".");
}

ReadMove understood(const Position& position, const MovePattern& pattern, std::string_view move) {
  if (pattern.promotionKind != 0 && !isPromotion(position.board, move)) {
    return refused(MoveReading::illegal, "Only a pawn reaching the last rank is promoted.");
  }
  if (pattern.promotionKind != 0 && pattern.promotionKind != kQueen) {
    return refused(MoveReading::illegal, "In this game a pawn always becomes a queen.");
  }
  return ReadMove{MoveReading::legal, MoveText(move), {}};
}

}  // namespace

ReadMove readMove(const Position& position, std::string_view legalMoves, std::string_view text) {
  text = trimmed(text);
  MovePattern pattern;
  if (text.empty()) return refused(MoveReading::notUnderstood, "Type a move, such as e2e4 or Nf3.");
  if (const int32_t castleFile = castlingFileOf(text); castleFile != -1) {
    pattern.castleFile = castleFile;
    const Matches matches = matchesOf(position.board, legalMoves, pattern);
    if (matches.count != 1) return refusedSan(position, legalMoves, pattern, matches);
    return understood(position, pattern, matches.first);
  }
  if (readFromTo(text, pattern)) {
    char move[kMoveTextLength];
    writeMoveText(move, 8 * pattern.fromRank + pattern.fromFile, pattern.to);
    const std::string_view fromTo(move, kMoveTextLength);
    if (!listContains(legalMoves, fromTo)) return refusedFromTo(position, pattern);
    return understood(position, pattern, fromTo);
  }
  // The first letter names the piece; a lower-case one too, but "b" is first read as a pawn's file.
  const char first = text.front();
  int32_t kind = pieceKindOfLetter(first);
  if (kind == 0 && first != 'b') kind = pieceKindOfLetter(static_cast<char>(first - 'a' + 'A'));
  MovePattern pawn;
  const bool pawnRead = kind == 0 && first == 'b' && readSan(text, 0, pawn);
  if (pawnRead) {
    const Matches matches = matchesOf(position.board, legalMoves, pawn);
    if (matches.count == 1) return understood(position, pawn, matches.first);
  }
  if (kind == 0 && first == 'b') kind = kBishop;
  if (!readSan(text, kind, pattern)) {
    // "b5" is no bishop's move: the pawn's reading then says what is wrong.
    if (pawnRead) return refusedSan(position, legalMoves, pawn, matchesOf(position.board, legalMoves, pawn));
    return refused(MoveReading::notUnderstood, "That is not a move: type one such as e2e4 or Nf3.");
  }
  const Matches matches = matchesOf(position.board, legalMoves, pattern);
  if (matches.count != 1) return refusedSan(position, legalMoves, pattern, matches);
  return understood(position, pattern, matches.first);
}
