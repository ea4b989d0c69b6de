// The native picture for a scripted input, to compare with the browser's canvas: runs the game on the
// headless platform and prints the FNV-1a 64 hash of the last frame, as the RGBA bytes that the web
// platform puts on the canvas; with --board first, of the board's part of it that the page's look-back
// board shows (kLookBackRect), row by row.
//   web_frames [--board] STEP...   STEP: click:X,Y (press and release at a logical pixel), press:X,Y (a press
//                        alone: the exit button's, after which nobody looks at the release), turn (one
//                        computer turn passes its escape test), key:TEXT (a pending key)
// When the script has run out, the next key read is escape and the game ends with its picture shown.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/page/page_look.h"
#include "loop/game_loop.h"
#include "platform/headless.h"

namespace {

// 5 and 6 bit channels widened as the web platform widens them.
uint8_t widen5(uint32_t v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }
uint8_t widen6(uint32_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

// The hash of the pixels of frame inside area.
uint64_t frameHash(const std::vector<uint16_t>& frame, const ScreenRect& area) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (int32_t y = area.y1; y <= area.y2; ++y) {
    for (int32_t x = area.x1; x <= area.x2; ++x) {
      const uint16_t pixel = frame[static_cast<size_t>(y) * kWindowWidth + static_cast<size_t>(x)];
      const uint8_t bytes[4] = {widen5(pixel >> 11u), widen6((pixel >> 5u) & 0x3Fu), widen5(pixel & 0x1Fu), 255};
      for (const uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ULL;
      }
    }
  }
  return hash;
}

// "X,Y" with both in the window; false otherwise.
bool parsePoint(std::string_view text, int32_t& x, int32_t& y) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  const std::string xs(text.substr(0, comma)), ys(text.substr(comma + 1));
  char* end = nullptr;
  const long xv = std::strtol(xs.c_str(), &end, 10);
  if (xs.empty() || *end != '\0') return false;
  const long yv = std::strtol(ys.c_str(), &end, 10);
  if (ys.empty() || *end != '\0') return false;
  if (xv < 0 || xv >= kWindowWidth || yv < 0 || yv >= kWindowHeight) return false;
  x = static_cast<int32_t>(xv);
  y = static_cast<int32_t>(yv);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  headlessReset();
  const bool board = argc > 1 && std::string_view(argv[1]) == "--board";
  for (int i = board ? 2 : 1; i < argc; ++i) {
    const std::string_view step = argv[i];
    int32_t x = 0, y = 0;
    if (step == "turn") {
      headlessKey("");
    } else if (step.starts_with("key:") && step.size() > 4) {
      headlessKey(step.substr(4));
    } else if (step.starts_with("click:") && parsePoint(step.substr(6), x, y)) {
      headlessClick(x, y);
    } else if (step.starts_with("press:") && parsePoint(step.substr(6), x, y)) {
      headlessMouse(x, y, 1);
    } else {
      std::fprintf(stderr, "web_frames: unknown step \"%s\" (expected click:X,Y, press:X,Y, turn or key:TEXT)\n",
                   argv[i]);
      return 2;
    }
  }
  auto ctx = std::make_unique<GameContext>();
  auto canvas = std::make_unique<Canvas>();
  std::string error;
  if (!runQuirval(*ctx, *canvas, error)) {
    std::fprintf(stderr, "web_frames: %s\n", error.c_str());
    return 1;
  }
  if (!headlessScriptDone()) {
    std::fprintf(stderr, "web_frames: the game ended before the script did\n");
    return 1;
  }
  const ScreenRect whole{0, 0, kWindowWidth - 1, kWindowHeight - 1};
  const uint64_t hash = frameHash(headlessLastFrame(), board ? kLookBackRect : whole);
  std::printf("%016llx\n", static_cast<unsigned long long>(hash));
  return 0;
}
