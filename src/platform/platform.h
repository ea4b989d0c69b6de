// The window and input service: the only door to the operating system. Chosen at link time:
// platform_sdl.cpp for the game, platform_web.cpp for the game in a web browser, platform_headless.cpp
// (scripted input, no window) for tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int32_t kWindowWidth = 568;
inline constexpr int32_t kWindowHeight = 426;

// The key text of the escape key.
inline constexpr std::string_view kEscapeKey = "\x1b";
// The window's close request, delivered as a pending key of its own (never equal to a real key).
inline constexpr std::string_view kCloseRequestKey = "\x01" "close";

// One mouse poll: logical pixel position and buttons (1 left, 2 right, 4 middle, added together).
// A failed poll (pointer outside the picture) has every value -1 and ok false.
struct MouseState {
  int32_t x = -1;
  int32_t y = -1;
  int32_t buttons = -1;
  bool ok = false;
};

// Opens the window with its title; on failure returns false and puts a one-line reason in error.
bool platformOpen(std::string_view title, std::string& error);

// Gives the window its icon: size by size pixels, 4 bytes each (red, green, blue, alpha), top row first.
void platformSetIcon(int32_t size, const uint8_t* rgba);

// Shows a 568 by 426 RGB565 picture, row-major, top row first.
void platformPresent(const uint16_t* pixels);

// The pointer over the picture and the buttons held, from the events received so far.
MouseState platformPollMouse();

// The next pending key without waiting: empty when none.
std::string platformReadKey();

// True when an Escape is among the pending keys, however many come before it; every key stays pending.
bool platformEscapePending();

// Blocks until an input event arrives or timeoutMs milliseconds have passed.
void platformWait(int32_t timeoutMs);

// Milliseconds on a monotonic clock.
int64_t platformMillis();

// Closes the window and releases the platform.
void platformClose();
