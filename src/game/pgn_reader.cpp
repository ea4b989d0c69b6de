// The PGN reader: one pass over the text, token by token, with the depth of variations counted (no
// recursion), every stored string bounded.
#include "game/pgn_reader.h"

#include "rules/outside_text.h"

namespace {

struct Scanner {
  std::string_view text;
  size_t at = 0;
  size_t lineBegin = 0;  // where the current line starts: a % there escapes the whole line
  int32_t line = 1;
};

std::string errorAt(int32_t line, const std::string& reason) { return "line " + std::to_string(line) + ": " + reason; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isTagNameChar(char c) { return isLetter(c) || isDigit(c) || c == '_'; }

// The characters of a SAN move, a move number or a result.
bool isSymbolChar(char c) {
  return isTagNameChar(c) || c == '+' || c == '#' || c == '=' || c == ':' || c == '-' || c == '/';
}

bool isMoveNumber(std::string_view token) {
  for (const char c : token) {
    if (!isDigit(c)) return false;
  }
  return true;
}

void newLine(Scanner& s) {
  ++s.line;
  s.lineBegin = s.at;
}

// Skips blanks, line ends, {comments}, ; comments and % lines; fails on a comment never closed.
std::string skipBlanksAndComments(Scanner& s) {
  while (s.at < s.text.size()) {
    const char c = s.text[s.at];
    if (c == '\n') {
      ++s.at;
      newLine(s);
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++s.at;
    } else if (c == ';' || (c == '%' && s.at == s.lineBegin)) {
      const size_t end = s.text.find('\n', s.at);
      s.at = end == std::string_view::npos ? s.text.size() : end;
    } else if (c == '{') {
      const int32_t opened = s.line;
      const size_t end = s.text.find('}', s.at);
      if (end == std::string_view::npos) return errorAt(opened, "a comment opened with { is never closed by }");
      for (++s.at; s.at < end; ++s.at) {
        if (s.text[s.at] == '\n') {
          s.lineBegin = s.at + 1;
          ++s.line;
        }
      }
      ++s.at;
    } else {
      break;
    }
  }
  return {};
}

void skipSpaces(Scanner& s) {
  while (s.at < s.text.size() && (s.text[s.at] == ' ' || s.text[s.at] == '\t')) ++s.at;
}

// Reads a tag pair [Name "value"] on one line, s.at at its [.
std::string readTag(Scanner& s, PgnTag& tag) {
  ++s.at;
  skipSpaces(s);
  const size_t nameBegin = s.at;
  while (s.at < s.text.size() && isTagNameChar(s.text[s.at])) ++s.at;
  tag.name.assign(s.text.substr(nameBegin, s.at - nameBegin));
  if (tag.name.empty() || !isLetter(tag.name.front())) {
    return errorAt(s.line, "a tag pair is [Name \"value\"], a name of letters, digits and _ starting with a letter");
  }
  if (tag.name.size() > kPgnTagNameMaxBytes) {
    return errorAt(s.line, "the tag name " + quotedOutsideText(tag.name) + " is longer than " +
                               std::to_string(kPgnTagNameMaxBytes) + " characters");
  }
  skipSpaces(s);
  if (s.at == s.text.size() || s.text[s.at] != '"') {
    return errorAt(s.line, "the tag " + tag.name + " has no value in double quotes");
  }
  for (++s.at;; ++s.at) {
    if (s.at == s.text.size() || s.text[s.at] == '\n' || s.text[s.at] == '\r') {
      return errorAt(s.line, "the value of the tag " + tag.name + " is not closed by a double quote on its line");
    }
    char c = s.text[s.at];
    if (c == '"') break;
    if (c == '\\' && s.at + 1 < s.text.size() && (s.text[s.at + 1] == '"' || s.text[s.at + 1] == '\\')) {
      c = s.text[++s.at];
    } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
      return errorAt(s.line, "the value of the tag " + tag.name + " holds a control character");
    }
    if (tag.value.size() == kPgnTagValueMaxBytes) {
      return errorAt(s.line, "the value of the tag " + tag.name + " is longer than " +
                                 std::to_string(kPgnTagValueMaxBytes) + " characters");
    }
    tag.value += c;
  }
  ++s.at;
  skipSpaces(s);
  if (s.at == s.text.size() || s.text[s.at] != ']') {
    return errorAt(s.line, "the tag " + tag.name + " is not closed by ] after its value");
  }
  ++s.at;
  return {};
}

// A symbol: a move, a move number or a result, s.at at its first character. An "e.p." after a
// capture is left out.
std::string_view readSymbol(Scanner& s) {
  const size_t begin = s.at;
  while (s.at < s.text.size() && isSymbolChar(s.text[s.at])) ++s.at;
  std::string_view symbol = s.text.substr(begin, s.at - begin);
  if (symbol.ends_with('e') && s.text.substr(s.at).starts_with(".p.")) {
    symbol.remove_suffix(1);
    s.at += 3;
  }
  return symbol;
}

// The reader's state between tokens: the game being read and where its movetext stands.
struct Reading {
  std::vector<PgnGame>& games;
  bool open = false;          // a game has begun and is not yet finished
  bool inMovetext = false;    // its movetext has begun: the next tag starts another game
  int32_t depth = 0;          // of the variations open
  int32_t variationLine = 0;  // where the outermost open variation began
};

std::string openGame(Reading& r, int32_t line) {
  if (r.open) return {};
  if (r.games.size() == static_cast<size_t>(kPgnMaxGames)) {
    return errorAt(line, "the text holds more than " + std::to_string(kPgnMaxGames) + " games");
  }
  r.games.emplace_back();
  r.games.back().line = line;
  r.open = true;
  r.inMovetext = false;
  return {};
}

std::string unclosedVariation(const Reading& r) {
  return errorAt(r.variationLine, "a variation opened with ( is never closed by )");
}

// Ends the game being read, with or without a result.
std::string closeGame(Reading& r) {
  if (r.depth > 0) return unclosedVariation(r);
  r.open = false;
  r.inMovetext = false;
  return {};
}

std::string addTag(Reading& r, Scanner& s) {
  const int32_t line = s.line;
  if (r.depth > 0) return unclosedVariation(r);
  if (r.inMovetext) {
    if (std::string error = closeGame(r); !error.empty()) return error;
  }
  if (std::string error = openGame(r, line); !error.empty()) return error;
  PgnTag tag;
  if (std::string error = readTag(s, tag); !error.empty()) return error;
  PgnGame& game = r.games.back();
  if (pgnTagValue(game, tag.name) != nullptr) return errorAt(line, "the tag " + tag.name + " is given twice");
  if (game.tags.size() == static_cast<size_t>(kPgnMaxTagsPerGame)) {
    return errorAt(line, "the game has more than " + std::to_string(kPgnMaxTagsPerGame) + " tags");
  }
  if (tag.name == "FEN") game.fen = tag.value;
  game.tags.push_back(std::move(tag));
  return {};
}

// A move, a move number or a result in the movetext.
std::string addSymbol(Reading& r, Scanner& s) {
  const int32_t line = s.line;
  const std::string_view symbol = readSymbol(s);
  if (symbol.empty()) return {};  // a lone "e.p."
  if (isMoveNumber(symbol)) {
    while (s.at < s.text.size() && s.text[s.at] == '.') ++s.at;
    return {};
  }
  if (r.depth > 0) return {};
  PgnGame& game = r.games.back();
  if (isPgnResult(symbol)) {
    game.result.assign(symbol);
    return closeGame(r);
  }
  if (symbol.size() > kPgnMoveMaxBytes) return errorAt(line, quotedOutsideText(symbol) + " is not a move");
  if (game.moves.size() == static_cast<size_t>(kMaxRecordPlies)) {
    return errorAt(line, "the game of line " + std::to_string(game.line) + " has more than " +
                             std::to_string(kMaxRecordPlies) + " half-moves");
  }
  game.moves.push_back(PgnMove{std::string(symbol), line});
  return {};
}

// The token at s.at, which is not a blank or a comment.
std::string readToken(Reading& r, Scanner& s) {
  const char c = s.text[s.at];
  if (c == '[') return addTag(r, s);
  if (s.text.substr(s.at).starts_with("...")) {
    s.at += 3;  // a black move's mark, written apart from its number
    return {};
  }
  const bool symbol = isSymbolChar(c) || c == '*';
  if (!symbol && c != '(' && c != ')' && c != '$' && c != '!' && c != '?') {
    std::string what = c == '.'   ? "a period that follows no move number"
                       : c == '}' ? "a } that closes no comment"
                       : c == ']' ? "a ] that closes no tag"
                       : c == '"' ? "a double quote outside a tag"
                                  : "the character " + quotedOutsideText(s.text.substr(s.at, 1));
    return errorAt(s.line, what + " has no place in the movetext");
  }
  if (std::string error = openGame(r, s.line); !error.empty()) return error;
  r.inMovetext = true;
  if (c == '*') {
    ++s.at;
    if (r.depth > 0) return {};
    r.games.back().result.assign(1, '*');
    return closeGame(r);
  }
  if (c == '(') {
    if (r.depth++ == 0) r.variationLine = s.line;
    ++s.at;
    return {};
  }
  if (c == ')') {
    if (r.depth == 0) return errorAt(s.line, "a ) that closes no variation has no place in the movetext");
    --r.depth;
    ++s.at;
    return {};
  }
  if (c == '$') {
    const size_t begin = ++s.at;
    while (s.at < s.text.size() && isDigit(s.text[s.at])) ++s.at;
    if (s.at == begin) return errorAt(s.line, "a $ is followed by the number of an annotation, as in $1");
    return {};
  }
  if (c == '!' || c == '?') {
    while (s.at < s.text.size() && (s.text[s.at] == '!' || s.text[s.at] == '?')) ++s.at;
    return {};
  }
  return addSymbol(r, s);
}

}  // namespace

std::string readPgn(std::string_view text, std::vector<PgnGame>& games) {
  games.clear();
  if (text.size() > kPgnTextMaxBytes) {
    return "the text is longer than " + std::to_string(kPgnTextMaxBytes >> 20) + " MiB";
  }
  Scanner s{text};
  if (text.starts_with("\xEF\xBB\xBF")) s.at = s.lineBegin = 3;
  Reading r{games};
  for (;;) {
    if (std::string error = skipBlanksAndComments(s); !error.empty()) return error;
    if (s.at == text.size()) break;
    if (std::string error = readToken(r, s); !error.empty()) return error;
  }
  if (r.open) {
    if (std::string error = closeGame(r); !error.empty()) return error;
  }
  if (games.empty()) return "the text holds no game";
  return {};
}

const std::string* pgnTagValue(const PgnGame& game, std::string_view name) {
  for (const PgnTag& tag : game.tags) {
    if (tag.name == name) return &tag.value;
  }
  return nullptr;
}

bool isPgnResult(std::string_view token) {
  return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}
