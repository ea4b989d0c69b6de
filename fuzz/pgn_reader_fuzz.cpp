// Any bytes as a PGN text: read, it gives games within the bounds or one line that says what is wrong
// where; each of the first games imported gives the game's own moves, one per SAN move, or one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "chess/game_context.h"
#include "game/pgn_import.h"
#include "game/pgn_reader.h"

namespace {

// One line of text: nothing in it below a space.
void checkOneLine(const std::string& text) {
  if (text.empty()) std::abort();
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20) std::abort();
  }
}

bool isPgnResult(std::string_view token) {
  return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

void checkGame(const PgnGame& game, int32_t earliestLine) {
  if (game.line < earliestLine || game.tags.size() > static_cast<size_t>(kPgnMaxTagsPerGame)) std::abort();
  if (game.moves.size() > static_cast<size_t>(kMaxRecordPlies)) std::abort();
  if (!game.result.empty() && !isPgnResult(game.result)) std::abort();
  for (const PgnMove& move : game.moves) {
    if (move.san.empty() || move.san.size() > kPgnMoveMaxBytes || move.line < game.line) std::abort();
  }
  for (const PgnTag& tag : game.tags) {
    if (tag.name.empty() || tag.name.size() > kPgnTagNameMaxBytes || tag.value.size() > kPgnTagValueMaxBytes) {
      std::abort();
    }
  }
}

// The import of game: its moves, one four-character move per SAN move, are the context's history.
void checkImport(const PgnGame& game, GameContext& ctx) {
  ImportedGame imported;
  const std::string error = importPgnGame(game, ctx, imported);
  if (!error.empty()) {
    checkOneLine(error);
    return;
  }
  if (moveCount(imported.moves) != static_cast<int32_t>(game.moves.size())) std::abort();
  if (imported.moves.size() != game.moves.size() * kMoveTextLength || ctx.moveHistory != imported.moves) std::abort();
  if (!isPgnResult(imported.result) || ctx.setUpPosition != imported.setUp) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static GameContext* ctx = new GameContext;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<PgnGame> games;
  const std::string error = readPgn(text, games);
  if (!error.empty()) {
    checkOneLine(error);
    return 0;
  }
  if (games.empty() || games.size() > static_cast<size_t>(kPgnMaxGames)) std::abort();
  int32_t line = 1;
  for (const PgnGame& game : games) {
    checkGame(game, line);
    line = game.line;
  }
  // The first few games only: each import replays its game on the rules.
  for (size_t k = 0; k < games.size() && k < 4; ++k) checkImport(games[k], *ctx);
  return 0;
}
