// The web page's study program: a small module of its own, loaded only when a player brings a game in
// or asks why a move was played, so that the page's first download carries neither the PGN reader nor
// the explanation's words. Its door is two functions; each text handed out lives until the next call.
#include <emscripten.h>

#include <cstdint>
#include <string>

#include "app/page/looked_game.h"
#include "app/page_study/page_import.h"
#include "app/page_study/page_why.h"

namespace {
std::string handedOut;
}  // namespace

extern "C" {

// PGN text or a FEN read into the games the page lists (pageImportJson), as JSON.
EMSCRIPTEN_KEEPALIVE const char* quirval_import(const char* text) {
  handedOut = pageImportJson(text);
  return handedOut.c_str();
}

// Why half-move ply (from 1) of the game from start (empty for a new game, or a FEN) and its moves (four
// characters each) was played: by the computer (byComputer 1), its choice; by a person (0), how
// Quirval's count saw it beside the move it would have played (whyJson).
EMSCRIPTEN_KEEPALIVE const char* quirval_why(const char* start, const char* moves, int32_t ply, int32_t byComputer) {
  LookedGame game;
  readLookedGame(start, moves, game);
  handedOut = whyJson(game, ply, byComputer == 1);
  return handedOut.c_str();
}
}
