// The window's pending keys, oldest first, bounded so that a flood of keys costs no memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>

#include "platform/platform.h"

inline constexpr size_t kMaxPendingKeys = 32;

// Escape and the close request are the keys a flood must not push out: Escape is how the person
// stops automatic play, which reads one key a turn.
inline bool isCommandKey(const std::string& key) { return key == kEscapeKey || key == kCloseRequestKey; }

// Appends key to the pending keys (a std::deque or std::vector of them, oldest first). A full queue
// makes room by dropping its oldest ordinary key; when it holds nothing but Escapes and close
// requests, an Escape takes the place of the oldest close request, and any other key is dropped (one
// of the commands pending already does what it would).
template <typename Keys>
void queuePendingKey(Keys& keys, std::string key) {
  if (keys.size() >= kMaxPendingKeys) {
    auto drop = std::find_if(keys.begin(), keys.end(), [](const std::string& k) { return !isCommandKey(k); });
    if (drop == keys.end() && key == kEscapeKey) drop = std::find(keys.begin(), keys.end(), kCloseRequestKey);
    if (drop == keys.end()) return;
    keys.erase(drop);
  }
  keys.push_back(std::move(key));
}
