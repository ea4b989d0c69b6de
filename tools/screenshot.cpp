// Renders the game's window through the headless platform and writes it as a PNG:
//   screenshot OUT.png SCALE [MOVE...]
// The person plays white: each MOVE (from-square then to-square, "e2e4") is entered with two clicks
// and the computer answers it. The picture is the window once the computer has answered the last
// move, scaled by the whole factor SCALE (1 to 4) with every pixel a square, as a resized window shows it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chess/game_context.h"
#include "loop/game_loop.h"
#include "platform/headless.h"
#include "tools/icon.h"
#include "ui/canvas.h"

namespace {

constexpr int32_t kMaxScale = 4;

bool isSquareName(const char* text) { return text[0] >= 'a' && text[0] <= 'h' && text[1] >= '1' && text[1] <= '8'; }

// The centre of a square's 40-pixel cell with white at the bottom.
void clickSquare(const char* name) {
  const int32_t file = name[0] - 'a', row = '8' - name[1];
  headlessClick(24 + 40 * file + 20, 24 + 40 * row + 20);
}

// RGB565 widened to eight bits a channel by repeating each channel's top bits.
void putPixel(std::vector<uint8_t>& out, uint16_t pixel) {
  const uint32_t r = pixel >> 11, g = (pixel >> 5) & 0x3F, b = pixel & 0x1F;
  out.push_back(static_cast<uint8_t>(r << 3 | r >> 2));
  out.push_back(static_cast<uint8_t>(g << 2 | g >> 4));
  out.push_back(static_cast<uint8_t>(b << 3 | b >> 2));
  out.push_back(0xFF);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: screenshot OUT.png SCALE [MOVE...]\n");
    return 2;
  }
  char* end = nullptr;
  const long scale = std::strtol(argv[2], &end, 10);
  if (*argv[2] == '\0' || *end != '\0' || scale < 1 || scale > kMaxScale) {
    std::fprintf(stderr, "screenshot: the scale is a whole number from 1 to %d\n", kMaxScale);
    return 2;
  }
  std::string moves;
  headlessReset();
  for (int i = 3; i < argc; ++i) {
    if (std::strlen(argv[i]) != 4 || !isSquareName(argv[i]) || !isSquareName(argv[i] + 2)) {
      std::fprintf(stderr, "screenshot: \"%s\" is not a move (from-square then to-square, e2e4)\n", argv[i]);
      return 2;
    }
    clickSquare(argv[i]);
    clickSquare(argv[i] + 2);
    headlessKey("");  // the computer's turn looks for escape and finds no key
    moves += argv[i];
  }

  static GameContext ctx;
  static Canvas canvas;
  std::string error;
  runQuirval(ctx, canvas, error);
  // Every move must have been played as given, each answered: an illegal one is erased by the game
  // and would leave a picture of something else.
  std::string played;
  for (size_t at = 0; at + 4 <= ctx.moveHistory.size(); at += 8) played += ctx.moveHistory.substr(at, 4);
  if (played != moves || ctx.moveHistory.size() != 2 * moves.size()) {
    std::fprintf(stderr, "screenshot: the game went \"%s\", not the person's moves answered one by one\n",
                 ctx.moveHistory.c_str());
    return 2;
  }

  const auto side = static_cast<int32_t>(scale);
  std::vector<uint8_t> rgba;
  rgba.reserve(static_cast<size_t>(kWindowWidth * kWindowHeight * 4 * side * side));
  for (int32_t y = 0; y < kWindowHeight * side; ++y) {
    for (int32_t x = 0; x < kWindowWidth * side; ++x) putPixel(rgba, pixelAt(canvas, x / side, y / side));
  }
  const std::vector<uint8_t> png = encodePng(kWindowWidth * side, kWindowHeight * side, rgba);
  if (png.empty()) {
    std::fprintf(stderr, "screenshot: the PNG could not be encoded\n");
    return 1;
  }
  return writeFileBytes("screenshot", argv[1], png) ? 0 : 1;
}
