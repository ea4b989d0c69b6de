// A game looked back on, read once from its start and moves and replayed to any of its half-moves.
#include "app/page/looked_game.h"

#include <memory>

#include "rules/json_writer.h"
#include "game/game_driver.h"

namespace {

// The game's start in ctx: a new game, or the position it was set up from.
void startLookedGame(const LookedGame& game, GameContext& ctx) {
  initGameContext(ctx);
  if (game.setUp) {
    startGameFromPosition(ctx, game.start);
  } else {
    startNewGame(ctx);
  }
}

std::string capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

std::vector<std::string_view> movesOf(const LookedGame& game, size_t count) {
  return {game.moves.begin(), game.moves.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::string reasonJson(std::string_view reason) {
  std::string json = "{";
  appendJsonField(json, "reason", reason);
  json += '}';
  return json;
}

void readLookedGame(std::string_view fen, std::string_view moves, LookedGame& game) {
  game = LookedGame{};
  if (!fen.empty()) {
    if (std::string error = parseFen(fen, game.start); !error.empty()) {
      game.reason = "The FEN cannot be read: " + error + ".";
      return;
    }
    game.setUp = true;
  }
  std::vector<std::string_view> listed;
  RecordRefusal refusal = movesOfRecord(moves, listed);
  if (!isRefused(refusal)) {
    const auto ctx = std::make_unique<GameContext>();
    startLookedGame(game, *ctx);
    refusal = replayMoves(*ctx, listed, kGamesOwnRecord, &game.replayed);
  }
  if (isRefused(refusal)) {
    game.replayed = ReplayedMoves{};
    game.reason = refusal.fault == RecordFault::tooLong
                      ? capitalised(refusalReason(refusal)) + "."
                      : "Half-move " + std::to_string(refusal.halfMove) + ": " + refusalReason(refusal) + ".";
    return;
  }
  game.moves.assign(listed.begin(), listed.end());
}

bool replayLookedGame(const LookedGame& game, int32_t ply, GameContext& ctx) {
  if (!game.reason.empty() || ply < 0 || static_cast<size_t>(ply) > game.moves.size()) return false;
  startLookedGame(game, ctx);
  const std::vector<std::string_view> moves = movesOf(game, static_cast<size_t>(ply));
  return !isRefused(replayMoves(ctx, moves, kGamesOwnRecord));
}
