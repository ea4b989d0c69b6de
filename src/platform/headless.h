// Script control of the headless platform: scripted mouse states and keys in, presented frames out.
// Only tests and tools linked with platform_headless.cpp use it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// Empties the script and the recorded frames and sets the clock back to 0.
void headlessReset();

// Appends a mouse state: the next mouse poll that reaches it makes it current, buttons held and all.
// A release (buttons 0) also becomes current when a key read reaches it.
void headlessMouse(int32_t x, int32_t y, int32_t buttons);
// Appends the window's events of one button (1 left, 2 right, 4 middle) at (x, y): a press adds it
// to the buttons held, a release takes it away (a button not held stays so); a move keeps them.
void headlessPress(int32_t x, int32_t y, int32_t button);
void headlessRelease(int32_t x, int32_t y, int32_t button);
void headlessMove(int32_t x, int32_t y);
// Appends the window being hidden or losing focus: every button held is forgotten (its release may
// never come) and polls fail until the next pointer event.
void headlessHide();
// Appends a failed poll: the pointer has left the window.
void headlessMouseOutside();
// Appends a key; an empty key is a key read that finds nothing pending, a pause for loops that only read keys.
void headlessKey(std::string_view key);
// A left click at (x, y): press, then release.
void headlessClick(int32_t x, int32_t y);

// True once every scripted event has been consumed (from then on the mouse is released and every key
// read gives escape).
bool headlessScriptDone();

// The last picture passed to platformPresent (568 by 426 RGB565; all 0 before the first).
const std::vector<uint16_t>& headlessLastFrame();
// The pixels last given to platformSetIcon (empty before).
const std::vector<uint8_t>& headlessIcon();
// Total milliseconds of waiting asked for: the headless clock, which advances only in platformWait.
int64_t headlessWaitedMillis();
