// quirval: the chess game in its window. No files; the command line only asks for the usage or the version.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "chess/game_context.h"
#include "loop/game_loop.h"
#include "quirval_version.h"
#include "ui/canvas.h"

namespace {

constexpr const char* kUsage =
    "Usage: quirval [--help | --version]\n"
    "The Quirval chess game in a window: play white or black against the computer, or let it play\n"
    "both sides. It needs a display (X11 or Wayland); any argument but these two is ignored.\n"
    "  --help     this usage\n"
    "  --version  the version: quirval " QUIRVAL_VERSION "\n"
    "The manual: man quirval. The command-line tool and UCI engine: man quirval-cli.\n";
constexpr const char* kVersion = "quirval " QUIRVAL_VERSION "\n";

// Prints text on standard output; a failed write is said on stderr and gives status 1.
int printAndExit(const char* text) {
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  const int reason = errno;
  std::fprintf(stderr, "quirval: cannot write to standard output: %s\n", std::strerror(reason));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The first of --help and --version decides; every other argument is ignored, as always.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return printAndExit(kUsage);
    if (argument == "--version") return printAndExit(kVersion);
  }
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
