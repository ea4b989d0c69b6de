// Writes the application icon: app_icon SIZE OUT.png, app_icon --maskable SIZE OUT.png for launchers
// that crop it, app_icon --svg OUT.svg for the scalable one, app_icon --ico OUT.ico for the favicon.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/icon.h"

namespace {

constexpr const char* kUsage =
    "usage: app_icon SIZE OUT.png | app_icon --maskable SIZE OUT.png | app_icon --svg OUT.svg | "
    "app_icon --ico OUT.ico\n";

// The sides of the favicon's pictures: the tab's at 1x and 2x, and the desktop shortcut's.
constexpr int32_t kFaviconSides[] = {16, 32, 48};

// Reads a side from low to kIconMaxSize; 0 (after saying why) when text is not one.
int32_t readSide(const char* text, int32_t low) {
  char* end = nullptr;
  const long size = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || size < low || size > kIconMaxSize) {
    std::fprintf(stderr, "app_icon: the size is a whole number from %d to %d\n", low, kIconMaxSize);
    return 0;
  }
  return static_cast<int32_t>(size);
}

// Encodes side by side pixels and writes them to path as a PNG.
int writePng(int32_t side, const std::vector<uint8_t>& pixels, const char* path) {
  const std::vector<uint8_t> png = encodePng(side, side, pixels);
  if (png.empty()) {
    std::fprintf(stderr, "app_icon: the PNG could not be encoded\n");
    return 1;
  }
  return writeFileBytes("app_icon", path, png) ? 0 : 1;
}

int writeIco(const char* path) {
  std::vector<IcoImage> images;
  for (int32_t side : kFaviconSides) images.push_back({side, encodePng(side, side, iconPixels(side))});
  const std::vector<uint8_t> ico = encodeIco(images);
  if (ico.empty()) {
    std::fprintf(stderr, "app_icon: the ICO could not be encoded\n");
    return 1;
  }
  return writeFileBytes("app_icon", path, ico) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--maskable") == 0) {
    const int32_t side = readSide(argv[2], kMaskableIconMinSize);
    return side == 0 ? 2 : writePng(side, maskableIconPixels(side), argv[3]);
  }
  if (argc != 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (std::strcmp(argv[1], "--svg") == 0) {
    const std::string svg = iconSvg();
    return writeFileBytes("app_icon", argv[2], {reinterpret_cast<const uint8_t*>(svg.data()), svg.size()}) ? 0 : 1;
  }
  if (std::strcmp(argv[1], "--ico") == 0) return writeIco(argv[2]);
  const int32_t side = readSide(argv[1], kIconMinSize);
  return side == 0 ? 2 : writePng(side, iconPixels(side), argv[2]);
}
