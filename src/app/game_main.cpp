// quirval: the chess game in its window. No command line, no files.
#include <cstdio>
#include <string>

#include "chess/game_context.h"
#include "loop/game_loop.h"
#include "ui/canvas.h"

int main() {
  // Static: the context and the picture live for the whole run.
  static GameContext ctx;
  static Canvas canvas;
  std::string error;
  if (!runQuirval(ctx, canvas, error)) {
    std::fprintf(stderr, "quirval: cannot open the game window: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
