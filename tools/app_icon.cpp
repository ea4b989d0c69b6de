// Writes the application icon as a PNG file: app_icon SIZE OUT.png
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/icon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: app_icon SIZE OUT.png\n");
    return 2;
  }
  char* end = nullptr;
  const long size = std::strtol(argv[1], &end, 10);
  if (*argv[1] == '\0' || *end != '\0' || size < kIconMinSize || size > kIconMaxSize) {
    std::fprintf(stderr, "app_icon: the size is a whole number from %d to %d\n", kIconMinSize, kIconMaxSize);
    return 2;
  }
  const auto side = static_cast<int32_t>(size);
  const std::vector<uint8_t> png = encodePng(side, side, iconPixels(side));
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "app_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size();
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "app_icon: writing %s failed\n", argv[2]);
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
