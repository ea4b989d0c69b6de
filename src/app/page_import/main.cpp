// The web page's import program: a small module of its own, loaded only when a player brings a game
// in, so that the page's first download does not carry the PGN reader. Its door is one function.
#include <emscripten.h>

#include <string>

#include "app/page_import/page_import.h"

namespace {
// The text handed out last, kept until the next call.
std::string imported;
}  // namespace

extern "C" {

// PGN text or a FEN read into the games the page lists (pageImportJson), as JSON.
EMSCRIPTEN_KEEPALIVE const char* quirval_import(const char* text) {
  imported = pageImportJson(text);
  return imported.c_str();
}
}
