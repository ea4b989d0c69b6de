// Compares a window screenshot (xwd format) with the headless rendering of the same scripted game.
//   screen_check SHOT.xwd STEP...   exit 0 when every pixel matches, 1 otherwise; a STEP is
//                                   "click X Y" (press and release) or "turn" (a computer's turn passes)
//   screen_check --blank SHOT.xwd                     exit 0 when the shot is still all black
//   screen_check --icon    prints the icon the game gives its window as `xprop -notype 32c _NET_WM_ICON`
//                          prints the property: width, height, then each pixel as ARGB
// The screenshot is reduced to RGB565 by truncation, the inverse of the window's expansion. A shot of
// a resized window is compared at its whole-number scale, centred, with black around the picture.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chess/game_context.h"
#include "loop/game_loop.h"
#include "platform/headless.h"
#include "ui/canvas.h"

namespace {

struct Shot {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint16_t> pixels;  // RGB565
};

uint32_t bigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
         static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

int32_t lowBit(uint32_t mask) {
  int32_t bit = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++bit;
  }
  return bit;
}

// Eight bits of one channel under mask, whatever its position and width.
uint32_t channel(uint32_t pixel, uint32_t mask) {
  const uint32_t value = (pixel & mask) >> lowBit(mask);
  const uint32_t top = mask >> lowBit(mask);
  return top == 0 ? 0 : value * 255 / top;
}

// Reads a 24- or 32-bit TrueColor ZPixmap dump as written by xwd.
// The whole file at path, or false with the reason (strerror): a file that cannot be read (a directory, say) is
// said so, not taken for a short one.
bool readFile(const char* path, std::vector<uint8_t>& bytes, std::string& error) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  uint8_t chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
  const int reason = errno;
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) error = std::strerror(reason);
  return !failed;
}

bool readXwd(const char* path, Shot& shot, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!readFile(path, bytes, error)) return false;
  if (bytes.size() < 100) {
    error = "not an xwd file";
    return false;
  }
  const auto field = [&](int32_t index) { return bigEndian32(bytes, static_cast<size_t>(index) * 4); };
  const uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5), byteOrder = field(7);
  const uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), redMask = field(14), greenMask = field(15);
  const uint32_t blueMask = field(16), colours = field(19);
  if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24)) {
    error = "unsupported xwd pixel format (bits per pixel " + std::to_string(bitsPerPixel) + ")";
    return false;
  }
  const size_t start = headerSize + static_cast<size_t>(colours) * 12;
  if (bytes.size() < start + static_cast<size_t>(bytesPerLine) * height) {
    error = "xwd file too short";
    return false;
  }
  shot.width = static_cast<int32_t>(width);
  shot.height = static_cast<int32_t>(height);
  shot.pixels.resize(static_cast<size_t>(width) * height);
  const uint32_t pixelBytes = bitsPerPixel / 8;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const size_t at = start + static_cast<size_t>(y) * bytesPerLine + static_cast<size_t>(x) * pixelBytes;
      uint32_t pixel = 0;
      for (uint32_t b = 0; b < pixelBytes; ++b) {
        const uint32_t byte = bytes[at + b];
        pixel |= byteOrder == 0 ? byte << (8 * b) : byte << (8 * (pixelBytes - 1 - b));
      }
      const uint32_t argb = channel(pixel, redMask) << 16 | channel(pixel, greenMask) << 8 | channel(pixel, blueMask);
      shot.pixels[static_cast<size_t>(y) * width + x] = rgb565(argb);
    }
  }
  return true;
}

}  // namespace

// The window icon of the headless game, as the cardinals of _NET_WM_ICON.
int printIcon() {
  static GameContext ctx;
  static Canvas canvas;
  headlessReset();
  std::string error;
  runQuirval(ctx, canvas, error);
  const std::vector<uint8_t>& rgba = headlessIcon();
  const size_t pixels = rgba.size() / 4;
  size_t side = 0;
  while (side * side < pixels) ++side;
  if (pixels == 0 || side * side != pixels) return 1;
  std::printf("_NET_WM_ICON = %zu, %zu", side, side);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const uint32_t argb = uint32_t{rgba[i + 3]} << 24 | uint32_t{rgba[i]} << 16 | uint32_t{rgba[i + 1]} << 8 | rgba[i + 2];
    std::printf(", %u", argb);
  }
  std::printf("\n");
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--icon") == 0) return printIcon();
  if (argc == 3 && std::strcmp(argv[1], "--blank") == 0) {
    Shot shot;
    std::string error;
    if (!readXwd(argv[2], shot, error)) return 2;
    for (const uint16_t pixel : shot.pixels) {
      if (pixel != 0) return 1;
    }
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: screen_check SHOT.xwd [click X Y | turn]... | screen_check --blank SHOT.xwd | "
                         "screen_check --icon\n");
    return 2;
  }
  Shot shot;
  std::string error;
  if (!readXwd(argv[1], shot, error)) {
    std::fprintf(stderr, "screen_check: %s: %s\n", argv[1], error.c_str());
    return 2;
  }
  // A resized window shows the picture at the largest whole scale that fits, centred, black around it.
  const int32_t scale = std::min(shot.width / kWindowWidth, shot.height / kWindowHeight);
  if (scale < 1) {
    std::fprintf(stderr, "screen_check: the shot is %dx%d, smaller than the picture\n", shot.width, shot.height);
    return 1;
  }
  const int32_t left = (shot.width - kWindowWidth * scale) / 2, top = (shot.height - kWindowHeight * scale) / 2;

  headlessReset();
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "click") == 0 && i + 2 < argc) {
      headlessClick(std::atoi(argv[i + 1]), std::atoi(argv[i + 2]));
      i += 2;
    } else if (std::strcmp(argv[i], "turn") == 0) {
      headlessKey("");  // the turn's escape test finds no key; the script's end would read as escape
    } else {
      std::fprintf(stderr, "screen_check: unknown step \"%s\"\n", argv[i]);
      return 2;
    }
  }
  static GameContext ctx;
  static Canvas canvas;
  runQuirval(ctx, canvas, error);

  int32_t mismatches = 0;
  for (int32_t y = 0; y < shot.height; ++y) {
    for (int32_t x = 0; x < shot.width; ++x) {
      const int32_t px = x - left, py = y - top;
      const bool inPicture = px >= 0 && py >= 0 && px < kWindowWidth * scale && py < kWindowHeight * scale;
      const uint16_t want = inPicture ? pixelAt(canvas, px / scale, py / scale) : 0;
      const uint16_t got =
          shot.pixels[static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)];
      if (want != got && mismatches++ == 0) {
        std::fprintf(stderr,
                     "screen_check: first difference at (%d, %d) of the %dx%d shot (scale %d): window %04x, "
                     "headless %04x\n",
                     x, y, shot.width, shot.height, scale, got, want);
      }
    }
  }
  if (mismatches > 0) {
    std::fprintf(stderr, "screen_check: %d pixels differ\n", mismatches);
    return 1;
  }
  return 0;
}
