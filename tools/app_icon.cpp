// Writes the application icon: app_icon SIZE OUT.png, or app_icon --svg OUT.svg for the scalable one.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/icon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: app_icon SIZE OUT.png | app_icon --svg OUT.svg\n");
    return 2;
  }
  if (std::strcmp(argv[1], "--svg") == 0) {
    const std::string svg = iconSvg();
    return writeFileBytes("app_icon", argv[2], {reinterpret_cast<const uint8_t*>(svg.data()), svg.size()}) ? 0 : 1;
  }
  char* end = nullptr;
  const long size = std::strtol(argv[1], &end, 10);
  if (*argv[1] == '\0' || *end != '\0' || size < kIconMinSize || size > kIconMaxSize) {
    std::fprintf(stderr, "app_icon: the size is a whole number from %d to %d\n", kIconMinSize, kIconMaxSize);
    return 2;
  }
  const auto side = static_cast<int32_t>(size);
  const std::vector<uint8_t> png = encodePng(side, side, iconPixels(side));
  if (png.empty()) {
    std::fprintf(stderr, "app_icon: the PNG could not be encoded\n");
    return 1;
  }
  return writeFileBytes("app_icon", argv[2], png) ? 0 : 1;
}
