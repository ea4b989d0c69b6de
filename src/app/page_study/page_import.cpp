// The page's import: text read by readPgn (or parseFen), each game taken by importPgnGame, written out
// as JSON.
#include "app/page_study/page_import.h"

#include <memory>
#include <vector>

#include "game/game_driver.h"
#include "game/pgn_import.h"
#include "game/pgn_reader.h"
#include "rules/fen.h"
#include "rules/json_writer.h"

namespace {

void appendNumber(std::string& json, std::string_view name, size_t value) {
  appendJsonName(json, name);
  json += std::to_string(value);
}

void appendTags(std::string& json, const std::vector<PgnTag>& tags) {
  appendJsonName(json, "tags");
  json += '[';
  for (size_t k = 0; k < tags.size(); ++k) {
    json += k > 0 ? ",[" : "[";
    appendJsonString(json, tags[k].name);
    json += ',';
    appendJsonString(json, tags[k].value);
    json += ']';
  }
  json += ']';
}

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A line that holds a FEN's board (its ranks parted by '/') and no PGN tag.
bool looksLikeFen(std::string_view line) {
  return line.find('/') != std::string_view::npos && line.find('\n') == std::string_view::npos &&
         line.find('[') == std::string_view::npos;
}

// The text's games: a FEN alone is one game of no moves from it.
std::string gamesOfText(std::string_view text, std::vector<PgnGame>& games) {
  const std::string_view line = trimmed(text);
  if (!looksLikeFen(line)) return readPgn(text, games);
  FenPosition start;
  if (std::string error = parseFen(line, start); !error.empty()) return "the FEN: " + error;
  PgnGame& game = games.emplace_back();
  game.line = 1;
  game.tags = {{"SetUp", "1"}, {"FEN", std::string(line)}};
  game.fen.assign(line);
  return {};
}

void appendImportedGame(std::string& json, const PgnGame& game, GameContext& ctx) {
  ImportedGame out;
  const std::string refusal = importPgnGame(game, ctx, out);
  const bool held = refusal.empty();
  json += '{';
  appendTags(json, game.tags);
  appendJsonField(json, "fen", out.setUp ? game.fen : std::string());
  appendJsonField(json, "moves", held ? std::string_view(out.moves) : std::string_view());
  appendNumber(json, "plies", held ? out.moves.size() / kMoveTextLength : 0);
  appendJsonField(json, "result", held ? out.result : "*");
  appendJsonBool(json, "over", held && isGameOver(statusOf(ctx)));
  appendNumber(json, "side", held ? static_cast<size_t>(sideNumberOf(ctx.sideToMove)) : 0);
  appendJsonField(json, "note", out.note);
  appendJsonField(json, "refusal", refusal);
  json += '}';
}

}  // namespace

std::string pageImportJson(std::string_view text) {
  std::vector<PgnGame> games;
  const std::string error = gamesOfText(text, games);
  std::string json = "{";
  appendJsonField(json, "error", error);
  json += ",\"games\":[";
  if (error.empty()) {
    const auto ctx = std::make_unique<GameContext>();
    for (size_t k = 0; k < games.size(); ++k) {
      if (k > 0) json += ',';
      appendImportedGame(json, games[k], *ctx);
    }
  }
  return json + "]}";
}
