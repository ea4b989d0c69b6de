// The page's door to looking back (web_page.h): a game apart from the
// one in play, read once and kept while the page asks about it, its board drawn into a canvas of its own.
#include <emscripten.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/page/page_look.h"
#include "app/page/web_page.h"

namespace {

struct LookDoor {
  // The game looked back on, read again only when its start or moves change.
  LookedGame game;
  std::string start = "-";
  std::string moves;
  // Its position and picture, apart from the game in play's.
  std::unique_ptr<GameContext> ctx = std::make_unique<GameContext>();
  Canvas canvas;
  std::vector<uint8_t> pixels;
  // The texts handed out, each kept until its function's next call.
  std::string look;
};

LookDoor door;

const LookedGame& lookedGame(const char* start, const char* moves) {
  if (door.start != start || door.moves != moves) {
    readLookedGame(start, moves, door.game);
    door.start = start;
    door.moves = moves;
  }
  return door.game;
}

const char* handOut(std::string& kept, std::string text) {
  kept = std::move(text);
  return kept.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* quirval_page_look(const char* start, const char* moves, int32_t ply, int32_t flipped) {
  return handOut(door.look, lookBack(lookedGame(start, moves), ply, flipped == 1, *door.ctx, door.canvas, door.pixels));
}

EMSCRIPTEN_KEEPALIVE const uint8_t* quirval_page_look_pixels() { return door.pixels.data(); }

}
