// The headless platform: no window, input from a script, the presented picture kept for tests.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/headless.h"

namespace {

// A scripted mouse state replaces the pointer and the buttons; a press, release or move is one event
// of the window, applied to the buttons held; a hide forgets them.
enum class EventKind : uint8_t { key, mouse, press, release, move, hide };

struct ScriptEvent {
  EventKind kind = EventKind::key;
  MouseState mouse;
  std::string key;
  bool isKey() const { return kind == EventKind::key; }
};

// Polls that may pass without consuming an event before the script is declared over; keeps a test
// whose script waits on the wrong thing from hanging.
constexpr int32_t kStallLimit = 100000;

// The pointer as the last poll saw it, and the buttons the window holds (kept while the pointer is
// outside, forgotten by a hide).
struct Pointer {
  MouseState mouse{0, 0, 0, true};
  int32_t held = 0;
};

struct Headless {
  std::deque<ScriptEvent> script;
  Pointer pointer;
  std::vector<uint8_t> icon;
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

// The pointer after a pointer event.
Pointer pointerAfter(Pointer p, const ScriptEvent& event) {
  const MouseState at = event.mouse;
  switch (event.kind) {
    case EventKind::mouse:
      if (at.ok) p.held = at.buttons;
      return Pointer{at, p.held};
    case EventKind::press: p.held |= at.buttons; break;
    case EventKind::release: p.held &= ~at.buttons; break;
    case EventKind::move: break;
    case EventKind::hide: return Pointer{MouseState{}, 0};
    case EventKind::key: return p;
  }
  return Pointer{MouseState{at.x, at.y, p.held, true}, p.held};
}

// A pointer event that nobody needs to look at the mouse for: over the window, no button left held.
bool releasesEveryButton(const Pointer& before, const ScriptEvent& event) {
  if (event.isKey()) return false;
  const MouseState after = pointerAfter(before, event).mouse;
  return after.ok && after.buttons == 0;
}

// Makes the first scripted event, a pointer event, current.
void takePointerEvent(Headless& h) {
  h.pointer = pointerAfter(h.pointer, h.script.front());
  h.script.pop_front();
}

}  // namespace

void headlessReset() { state() = Headless{}; }

void headlessMouse(int32_t x, int32_t y, int32_t buttons) {
  state().script.push_back({EventKind::mouse, MouseState{x, y, buttons, true}, {}});
}

void headlessPress(int32_t x, int32_t y, int32_t button) {
  state().script.push_back({EventKind::press, MouseState{x, y, button, true}, {}});
}

void headlessRelease(int32_t x, int32_t y, int32_t button) {
  state().script.push_back({EventKind::release, MouseState{x, y, button, true}, {}});
}

void headlessMove(int32_t x, int32_t y) { state().script.push_back({EventKind::move, MouseState{x, y, 0, true}, {}}); }

void headlessHide() { state().script.push_back({EventKind::hide, MouseState{}, {}}); }

void headlessMouseOutside() { state().script.push_back({EventKind::mouse, MouseState{}, {}}); }

void headlessKey(std::string_view key) { state().script.push_back({EventKind::key, {}, std::string(key)}); }

void headlessClick(int32_t x, int32_t y) {
  headlessMouse(x, y, 1);
  headlessMouse(x, y, 0);
}

bool headlessScriptDone() { return state().script.empty(); }

const std::vector<uint16_t>& headlessLastFrame() { return state().frame; }

const std::vector<uint8_t>& headlessIcon() { return state().icon; }

int64_t headlessWaitedMillis() { return state().clock; }

bool platformOpen(std::string_view, std::string&) { return true; }

void platformSetIcon(int32_t size, const uint8_t* rgba) {
  state().icon.assign(rgba, rgba + static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
}

void platformPresent(const uint16_t* pixels) {
  Headless& h = state();
  h.frame.assign(pixels, pixels + kWindowWidth * kWindowHeight);
}

MouseState platformPollMouse() {
  Headless& h = state();
  if (h.script.empty()) {
    // The script is over: the pointer stays where it was with every button up.
    h.pointer.held = 0;
    if (h.pointer.mouse.ok) h.pointer.mouse.buttons = 0;
    return h.pointer.mouse;
  }
  if (h.script.front().isKey()) {
    endScriptIfStalled(h);
    return h.pointer.mouse;
  }
  takePointerEvent(h);
  h.stalled = 0;
  return h.pointer.mouse;
}

std::string platformReadKey() {
  Headless& h = state();
  // A release needs nobody to look at the mouse (after the auto button, say); taking it here lets the
  // keys behind it through. A press stays for the next mouse poll.
  while (!h.script.empty() && releasesEveryButton(h.pointer, h.script.front())) takePointerEvent(h);
  if (h.script.empty()) return std::string(kEscapeKey);
  if (!h.script.front().isKey()) {
    endScriptIfStalled(h);
    return {};
  }
  std::string key = std::move(h.script.front().key);
  h.script.pop_front();
  h.stalled = 0;
  return key;
}

bool platformEscapePending() {
  // The keys a run of reads would take now: up to a read that finds nothing or a pointer event a read
  // does not take. The script's end, which reads as escape, is no pending key.
  const Headless& h = state();
  Pointer pointer = h.pointer;
  for (const ScriptEvent& event : h.script) {
    if (event.isKey()) {
      if (event.key.empty()) return false;
      if (event.key == kEscapeKey) return true;
      continue;
    }
    if (!releasesEveryButton(pointer, event)) return false;
    pointer = pointerAfter(pointer, event);
  }
  return false;
}

void platformWait(int32_t timeoutMs) { state().clock += timeoutMs; }

int64_t platformMillis() { return state().clock; }

void platformClose() {}
