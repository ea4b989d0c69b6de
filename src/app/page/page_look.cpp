// Looking back on a game: the board after one of its half-moves drawn into a canvas of its own, written
// out as JSON for the page.
#include "app/page/page_look.h"

#include <memory>

#include "rules/json_writer.h"
#include "game/game_driver.h"
#include "loop/game_loop.h"
#include "rules/move_words.h"
#include "ui/board_view.h"

namespace {

// 5 and 6 bit channels widened as the web platform widens them: 31 gives 255, 0 gives 0.
uint8_t widen5(uint32_t v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }
uint8_t widen6(uint32_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

}  // namespace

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

