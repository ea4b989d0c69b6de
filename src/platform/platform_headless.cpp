// The headless platform: no window, input from a script, the presented picture kept for tests.
#include <deque>
#include <string>

#include "platform/headless.h"

namespace {

struct ScriptEvent {
  bool isKey = false;
  MouseState mouse;
  std::string key;
};

// Polls that may pass without consuming an event before the script is declared over; keeps a test
// whose script waits on the wrong thing from hanging.
constexpr int32_t kStallLimit = 100000;

struct Headless {
  std::deque<ScriptEvent> script;
  MouseState mouse{0, 0, 0, true};
  std::vector<uint16_t> frame = std::vector<uint16_t>(kWindowWidth * kWindowHeight, 0);
  int64_t clock = 0;
  int32_t stalled = 0;
};

Headless& state() {
  static Headless headless;
  return headless;
}

void endScriptIfStalled(Headless& h) {
  if (++h.stalled < kStallLimit) return;
  h.script.clear();
}

}  // namespace

void headlessReset() { state() = Headless{}; }

void headlessMouse(int32_t x, int32_t y, int32_t buttons) {
  state().script.push_back({false, MouseState{x, y, buttons, true}, {}});
}

void headlessMouseOutside() { state().script.push_back({false, MouseState{}, {}}); }

void headlessKey(std::string_view key) { state().script.push_back({true, {}, std::string(key)}); }

void headlessClick(int32_t x, int32_t y) {
  headlessMouse(x, y, 1);
  headlessMouse(x, y, 0);
}

bool headlessScriptDone() { return state().script.empty(); }

const std::vector<uint16_t>& headlessLastFrame() { return state().frame; }


int64_t headlessWaitedMillis() { return state().clock; }

bool platformOpen(std::string_view, std::string&) { return true; }

void platformPresent(const uint16_t* pixels) {
  Headless& h = state();
  h.frame.assign(pixels, pixels + kWindowWidth * kWindowHeight);
}

MouseState platformPollMouse() {
  Headless& h = state();
  if (h.script.empty()) {
    // The script is over: the pointer stays where it was with every button up.
    if (h.mouse.ok) h.mouse.buttons = 0;
    return h.mouse;
  }
  if (h.script.front().isKey) {
    endScriptIfStalled(h);
    return h.mouse;
  }
  h.mouse = h.script.front().mouse;
  h.script.pop_front();
  h.stalled = 0;
  return h.mouse;
}

std::string platformReadKey() {
  Headless& h = state();
  // A release needs nobody to look at the mouse (after the auto button, say); taking it here lets the
  // keys behind it through. A press stays for the next mouse poll.
  while (!h.script.empty() && !h.script.front().isKey && h.script.front().mouse.ok &&
         h.script.front().mouse.buttons == 0) {
    h.mouse = h.script.front().mouse;
    h.script.pop_front();
  }
  if (h.script.empty()) return std::string(kEscapeKey);
  if (!h.script.front().isKey) {
    endScriptIfStalled(h);
    return {};
  }
  std::string key = std::move(h.script.front().key);
  h.script.pop_front();
  h.stalled = 0;
  return key;
}

void platformWait(int32_t timeoutMs) { state().clock += timeoutMs; }

int64_t platformMillis() { return state().clock; }

void platformClose() {}
