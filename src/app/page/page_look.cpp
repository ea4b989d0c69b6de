// Looking back on a game: its replay from its start to one half-move, the board there drawn into a
// canvas of its own, and a half-move's explanation, written out as JSON for the page.
#include "app/page/page_look.h"

#include <memory>

#include "app/page/page_json.h"
#include "choice/explanation_text.h"
#include "game/game_driver.h"
#include "game/half_move_explanation.h"
#include "loop/game_loop.h"
#include "rules/move_words.h"
#include "ui/board_view.h"

namespace {

constexpr std::string_view kNoSuchHalfMove = "The game has no such half-move.";

// 5 and 6 bit channels widened as the web platform widens them: 31 gives 255, 0 gives 0.
uint8_t widen5(uint32_t v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }
uint8_t widen6(uint32_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

// The game's start in ctx: a new game, or the position it was set up from.
void startLookedGame(const LookedGame& game, GameContext& ctx) {
  initGameContext(ctx);
  if (game.setUp) {
    startGameFromPosition(ctx, game.start);
  } else {
    startNewGame(ctx);
  }
}

std::vector<std::string_view> movesOf(const LookedGame& game, size_t count) {
  return {game.moves.begin(), game.moves.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::string capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

std::string reasonJson(std::string_view reason) {
  std::string json = "{";
  appendJsonField(json, "reason", reason);
  json += '}';
  return json;
}

}  // namespace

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

void drawLookBack(Canvas& canvas, GameContext& ctx, bool flipped) {
  ctx.boardFlipped = flipped;
  drawStartUpScreen(canvas);
  drawCoordinates(canvas, ctx);
  drawBoard(canvas, ctx);
}

std::vector<uint8_t> lookBackPixels(const Canvas& canvas) {
  std::vector<uint8_t> rgba;
  rgba.reserve(static_cast<size_t>(kLookBackWidth) * kLookBackHeight * 4);
  for (int32_t y = kLookBackRect.y1; y <= kLookBackRect.y2; ++y) {
    for (int32_t x = kLookBackRect.x1; x <= kLookBackRect.x2; ++x) {
      const uint16_t p = pixelAt(canvas, x, y);
      rgba.insert(rgba.end(), {widen5(p >> 11u), widen6((p >> 5u) & 0x3Fu), widen5(p & 0x1Fu), 255});
    }
  }
  return rgba;
}

std::string lookBack(const LookedGame& game, int32_t ply, bool flipped, GameContext& ctx, Canvas& canvas,
                     std::vector<uint8_t>& pixels) {
  pixels.clear();
  if (!game.reason.empty()) return reasonJson(game.reason);
  if (!replayLookedGame(game, ply, ctx)) return reasonJson(kNoSuchHalfMove);
  drawLookBack(canvas, ctx, flipped);
  pixels = lookBackPixels(canvas);
  const GameStatus status = statusOf(ctx);
  std::string json = "{";
  appendJsonField(json, "reason", "");
  appendJsonName(json, "san");
  appendJsonStrings(json, game.replayed.san);
  appendJsonName(json, "words");
  appendJsonStrings(json, game.replayed.words);
  appendJsonNumber(json, "firstPly", game.setUp ? game.start.plyCount : 0);
  appendJsonNumber(json, "ply", ply);
  appendJsonField(json, "board", boardInWords(ctx.board));
  appendJsonField(json, "status", statusName(status));
  appendJsonField(json, "english", statusInEnglish(status));
  appendJsonNumber(json, "side", sideNumberOf(ctx.sideToMove));
  appendJsonNumber(json, "width", kLookBackWidth);
  appendJsonNumber(json, "height", kLookBackHeight);
  json += '}';
  return json;
}

std::string whyJson(const LookedGame& game, int32_t ply, bool byComputer) {
  if (!game.reason.empty()) return reasonJson(game.reason);
  if (ply < 1 || static_cast<size_t>(ply) > game.moves.size()) return reasonJson(kNoSuchHalfMove);
  const std::vector<std::string_view> moves = movesOf(game, game.moves.size());
  const PlayedBy by = byComputer ? PlayedBy::computer : PlayedBy::person;
  const size_t index = static_cast<size_t>(ply) - 1;
  ChoiceExplanation explanation;
  const bool told = game.setUp ? explainHalfMoveFrom(game.start, moves, index, by, explanation)
                               : explainHalfMove(moves, index, by, explanation);
  if (!told) return reasonJson("This half-move cannot be explained.");
  std::string json = "{";
  appendJsonField(json, "reason", "");
  appendJsonField(json, "text", explanationText(explanation));
  appendJsonField(json, "sentence", explanationSentence(explanation));
  json += '}';
  return json;
}
