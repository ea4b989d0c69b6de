// Reading PGN text into its games: tag pairs, the main line's moves and the result, checked for form
// only (whether the moves can be played is the import's question). Pure: no I/O.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_record.h"

// Bounds of a text read at once, so that no input makes the reader allocate without bound; a game
// holds at most kMaxRecordPlies moves, as any record.
inline constexpr size_t kPgnTextMaxBytes = size_t{8} << 20;
inline constexpr int32_t kPgnMaxGames = 5000;
inline constexpr int32_t kPgnMaxTagsPerGame = 100;
inline constexpr size_t kPgnTagNameMaxBytes = 64;
inline constexpr size_t kPgnTagValueMaxBytes = 1024;
inline constexpr size_t kPgnMoveMaxBytes = 16;  // the longest SAN, "Qh4xe1+", has 7

struct PgnTag {
  std::string name;
  std::string value;  // with the escapes \" and \\ undone
};

struct PgnMove {
  std::string san;   // as written, without its annotation glyphs ("Nf3", "exd8=Q+", "O-O", "0-0")
  int32_t line = 0;  // where it stands, counted from 1
};

struct PgnGame {
  int32_t line = 0;            // where the game's first tag or move stands, counted from 1
  std::vector<PgnTag> tags;    // in the order written
  std::string fen;             // the FEN tag's value, empty when the game has none
  std::vector<PgnMove> moves;  // the main line's moves in order: variations and comments are left out
  std::string result;          // the result token ending the movetext ("1-0", "0-1", "1/2-1/2", "*"), or empty
};

// Reads text as one or more PGN games, into games. Returns an empty string, or "line N: " and what is
// wrong (games is then unspecified). Takes the export form and hand-written text: a byte order mark,
// CRLF or LF line ends, blank lines anywhere, tag pairs with escaped quotes, move numbers ("1.",
// "1...", "12..."), check marks and glyphs (!, ?!), NAGs ($1), {comments}, ; comments, % lines,
// nested (variations), a game without tags, a game without a result (it ends where the next tag pair
// starts, or at the end of the text). Refuses an unclosed comment, tag or variation, a tag that is not
// a tag, a tag given twice in a game, a character that has no place in PGN, a text that holds no game,
// and anything past the bounds above.
std::string readPgn(std::string_view text, std::vector<PgnGame>& games);

// The value of game's tag called name, or nullptr when it has none.
const std::string* pgnTagValue(const PgnGame& game, std::string_view name);

// Whether token is one of PGN's four results: 1-0, 0-1, 1/2-1/2, *.
bool isPgnResult(std::string_view token);
