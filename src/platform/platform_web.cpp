// The game's platform in a web browser (WebAssembly): the picture goes to the page's canvas, the
// pointer and keys come from the page, and the wait is an asynchronous sleep that input ends early.
// The page side lives in web/quirval_platform.js.
#include <emscripten.h>

#include <array>
#include <cstddef>
#include <string>

#include "platform/platform.h"

extern "C" {
int quirval_web_open(const char* title);
void quirval_web_present(const uint8_t* rgba);
// Fills x, y, buttons and ok (1 or 0) of the pointer as it is now.
void quirval_web_poll_mouse(int32_t* state);
// Copies the next pending key, UTF-8 and zero-terminated, into text; returns its length (0: none).
int32_t quirval_web_read_key(char* text, int32_t capacity);
// 1 when an Escape is among the pending keys, else 0; the keys stay pending.
int32_t quirval_web_escape_pending();
// Returns after timeoutMs, or earlier when the page delivers input (an Asyncify import).
void quirval_web_wait(int32_t timeoutMs);
void quirval_web_close();
}

namespace {

constexpr size_t kPixelCount = static_cast<size_t>(kWindowWidth) * kWindowHeight;
constexpr size_t kMaxKeyBytes = 64;

// The picture as the canvas takes it: four bytes per pixel, opaque.
std::array<uint8_t, kPixelCount * 4> rgba;

// 5 and 6 bit channels widened so that the ends of the range stay the ends: 31 gives 255, 0 gives 0.
constexpr uint8_t widen5(uint32_t v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }
constexpr uint8_t widen6(uint32_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

}  // namespace

bool platformOpen(std::string_view title, std::string& error) {
  const std::string titleText(title);
  if (quirval_web_open(titleText.c_str()) == 0) {
    error = "the page has no canvas for the game";
    return false;
  }
  return true;
}

// The page's icons come with the page (its manifest), not from the game.
void platformSetIcon(int32_t, const uint8_t*) {}

void platformPresent(const uint16_t* pixels) {
  for (size_t i = 0; i < kPixelCount; ++i) {
    const uint32_t p = pixels[i];
    rgba[4 * i] = widen5(p >> 11);
    rgba[4 * i + 1] = widen6((p >> 5) & 0x3F);
    rgba[4 * i + 2] = widen5(p & 0x1F);
    rgba[4 * i + 3] = 255;
  }
  quirval_web_present(rgba.data());
}

MouseState platformPollMouse() {
  std::array<int32_t, 4> state{};
  quirval_web_poll_mouse(state.data());
  if (state[3] == 0) return MouseState{};
  return MouseState{state[0], state[1], state[2], true};
}

std::string platformReadKey() {
  std::array<char, kMaxKeyBytes> text{};
  const int32_t length = quirval_web_read_key(text.data(), static_cast<int32_t>(text.size()));
  return std::string(text.data(), static_cast<size_t>(length));
}

bool platformEscapePending() { return quirval_web_escape_pending() != 0; }

void platformWait(int32_t timeoutMs) { quirval_web_wait(timeoutMs < 0 ? 0 : timeoutMs); }

int64_t platformMillis() { return static_cast<int64_t>(emscripten_get_now()); }

void platformClose() { quirval_web_close(); }
