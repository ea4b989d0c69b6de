// The game's platform in a web browser (WebAssembly): the picture goes to the page's canvas, the
// pointer and keys come from the page, and the wait is an asynchronous sleep that input ends early.
// The page side is platform_web.js, linked in with --js-library; the pending keys are kept here, under
// the window's rule (key_queue.h).
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/key_queue.h"
#include "platform/platform.h"

extern "C" {
int quirval_web_open(const char* title);
void quirval_web_present(const uint8_t* rgba);
// Fills x, y, buttons and ok (1 or 0) of the pointer as it is now.
void quirval_web_poll_mouse(int32_t* state);
// Before a key is read: a handed-in pointer release that nobody has polled is let go.
void quirval_web_before_key_read();
// Ends the game's wait once the page's current task is done.
void quirval_web_wake_after_task();
// Returns after timeoutMs, or earlier when the page delivers input (an Asyncify import).
void quirval_web_wait(int32_t timeoutMs);
void quirval_web_close();

// Called by the page: where it writes a key's text (UTF-8, zero-terminated) for quirval_web_key_typed.
char* quirval_web_key_text();
// Called by the page: the key in quirval_web_key_text was typed for the game.
void quirval_web_key_typed();
// A key handed in for the person by the page's door (src/app/page/web_page.h).
void quirval_web_queue_key(const char* key);
}

namespace {

constexpr size_t kPixelCount = static_cast<size_t>(kWindowWidth) * kWindowHeight;
constexpr size_t kMaxKeyBytes = 64;

// The picture as the canvas takes it: four bytes per pixel, opaque.
std::array<uint8_t, kPixelCount * 4> rgba;

// A vector, which costs the download less than a deque: the queue holds 32 keys at most.
std::vector<std::string> pendingKeys;
std::array<char, kMaxKeyBytes> typedKeyText{};

// 5 and 6 bit channels widened so that the ends of the range stay the ends: 31 gives 255, 0 gives 0.
constexpr uint8_t widen5(uint32_t v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }
constexpr uint8_t widen6(uint32_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* quirval_web_key_text() { return typedKeyText.data(); }

EMSCRIPTEN_KEEPALIVE void quirval_web_key_typed() {
  typedKeyText.back() = '\0';
  queuePendingKey(pendingKeys, std::string(typedKeyText.data()));
}

void quirval_web_queue_key(const char* key) {
  queuePendingKey(pendingKeys, std::string(key));
  quirval_web_wake_after_task();
}
}

bool platformOpen(std::string_view title, std::string& error) {
  pendingKeys.clear();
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
  quirval_web_before_key_read();
  if (pendingKeys.empty()) return std::string();
  std::string key = std::move(pendingKeys.front());
  pendingKeys.erase(pendingKeys.begin());
  return key;
}

bool platformEscapePending() {
  return std::find(pendingKeys.begin(), pendingKeys.end(), kEscapeKey) != pendingKeys.end();
}

void platformWait(int32_t timeoutMs) { quirval_web_wait(timeoutMs < 0 ? 0 : timeoutMs); }

int64_t platformMillis() { return static_cast<int64_t>(emscripten_get_now()); }

void platformClose() {
  pendingKeys.clear();
  quirval_web_close();
}
