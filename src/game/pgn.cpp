// PGN export: tag pairs, move numbers and line wrapping around the SAN of the game's moves.
#include "game/pgn.h"

#include <cstddef>

#include "game/game_record.h"
#include "rules/fen.h"

namespace {

// A tag value between quotes, with quote and backslash escaped.
void appendTag(std::string& text, const char* name, std::string_view value) {
  text += '[';
  text += name;
  text += " \"";
  for (const char c : value) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  text += "\"]\n";
}

// Adds token to the movetext, starting a new line when it would pass the width.
void appendToken(std::string& text, size_t& lineLength, std::string_view token) {
  // The extra 1 is the separating space. A line may reach exactly 80: at length 76 a
  // three-character token still fits, at 77 it starts a new line. An empty line takes a token of
  // whatever length, so no blank line is produced.
  if (lineLength > 0 && lineLength + 1 + token.size() > kPgnLineWidth) {
    text += '\n';
    lineLength = 0;
  }
  if (lineLength > 0) {
    text += ' ';
    ++lineLength;
  }
  text += token;
  lineLength += token.size();
}

}  // namespace

void nameSides(PgnTags& tags, std::array<bool, 2> people) {
  tags.white = people[0] ? "Player" : "Quirval";
  tags.black = people[1] ? "Player" : "Quirval";
}

const char* pgnResultOf(GameStatus status, Side sideToMove) {
  constexpr const char* kResults[] = {"*", "1-0", "0-1", "1/2-1/2"};
  return kResults[static_cast<size_t>(resultOf(status, sideToMove))];
}

std::vector<std::string> numberedMoves(const std::vector<std::string>& sanMoves, int32_t firstPly) {
  std::vector<std::string> tokens;
  for (size_t k = 0; k < sanMoves.size(); ++k) {
    const size_t ply = static_cast<size_t>(firstPly) + k;
    if (ply % 2 == 0) tokens.push_back(std::to_string(ply / 2 + 1) + ".");
    if (ply % 2 == 1 && k == 0) tokens.push_back(std::to_string(ply / 2 + 1) + "...");
    tokens.push_back(sanMoves[k]);
  }
  return tokens;
}

std::string writePgn(const PgnTags& tags, const std::vector<std::string>& sanMoves, std::string_view result) {
  std::string text;
  appendTag(text, "Event", tags.event);
  appendTag(text, "Site", tags.site);
  appendTag(text, "Date", tags.date);
  appendTag(text, "Round", tags.round);
  appendTag(text, "White", tags.white);
  appendTag(text, "Black", tags.black);
  appendTag(text, "Result", result);
  if (!tags.fen.empty()) {
    appendTag(text, "SetUp", "1");
    appendTag(text, "FEN", tags.fen);
  }
  text += '\n';
  size_t lineLength = 0;
  for (const std::string& token : numberedMoves(sanMoves, tags.firstPly)) {
    appendToken(text, lineLength, token);
  }
  appendToken(text, lineLength, result);
  text += "\n\n";
  return text;
}

bool pgnOfGame(const GameContext& ctx, const PgnTags& tags, std::string& out) {
  std::vector<std::string_view> moves;
  for (int32_t k = 1; k <= moveCount(ctx.moveHistory); ++k) moves.push_back(moveAt(ctx.moveHistory, k));
  return pgnOfMoves(ctx, moves, tags, out);
}

bool pgnOfMoves(const GameContext& ctx, std::span<const std::string_view> moves, const PgnTags& tags,
                std::string& out) {
  out.clear();
  std::vector<std::string> sanMoves;
  FenPosition start;
  if (!tags.fen.empty() && !parseFen(tags.fen, start).empty()) return false;
  if (!(tags.fen.empty() ? sanOfRecord(moves, sanMoves) : sanOfRecordFrom(start, moves, sanMoves))) return false;
  PgnTags numbered = tags;
  numbered.firstPly = tags.fen.empty() ? 0 : start.plyCount;
  out = writePgn(numbered, sanMoves, pgnResultOf(statusOf(ctx), ctx.sideToMove));
  return true;
}
