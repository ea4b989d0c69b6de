// The window's pending keys: order kept, and a full queue never loses Escape or a close request.
#include "platform/key_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One character per key: E is Escape, C the close request, any other the key of that letter.
std::deque<std::string> keysOf(std::string_view text) {
  std::deque<std::string> keys;
  for (const char c : text) {
    keys.push_back(c == 'E' ? std::string(kEscapeKey) : c == 'C' ? std::string(kCloseRequestKey) : std::string(1, c));
  }
  return keys;
}

std::string textOf(const std::deque<std::string>& keys) {
  std::string text;
  for (const std::string& key : keys) text += key == kEscapeKey ? 'E' : key == kCloseRequestKey ? 'C' : key[0];
  return text;
}

TEST(KeyQueue, FullQueueDropsItsOldestOrdinaryKey) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz012345";  // 32 ordinary keys
  ASSERT_EQ(letters.size(), kMaxPendingKeys);
  struct Case {
    std::string pending;
    char key;
    std::string expected;
  };
  const Case cases[] = {
      {"abC", 'E', "abCE"},                                             // room left: appended in order
      {letters, 'E', letters.substr(1) + "E"},                          // Escape makes room
      {letters, 'C', letters.substr(1) + "C"},                          // and so does the close request
      {letters, '6', letters.substr(1) + "6"},                          // an ordinary key keeps the newest keys
      {"EC" + letters.substr(2), 'E', "EC" + letters.substr(3) + "E"},  // commands ahead stay
      {std::string(31, 'C') + "a", 'E', std::string(31, 'C') + "E"},    // the one letter goes
      {std::string(32, 'C'), 'E', std::string(31, 'C') + "E"},          // Escape over a close request
      {std::string(32, 'C'), 'a', std::string(32, 'C')},                // only commands: a letter is lost
      {std::string(16, 'E') + std::string(16, 'C'), 'C', std::string(16, 'E') + std::string(16, 'C')},
      {std::string(32, 'E'), 'E', std::string(32, 'E')},
  };
  for (const Case& c : cases) {
    std::deque<std::string> keys = keysOf(c.pending);
    queuePendingKey(keys, keysOf(std::string(1, c.key)).front());
    EXPECT_EQ(textOf(keys), c.expected) << "pending " << c.pending << ", then " << c.key;
  }
}

// The flood that once lost the Escape: 40 letters and then Escape, nothing read in between.
TEST(KeyQueue, EscapeAfterAFloodOfLettersIsKept) {
  std::deque<std::string> keys;
  for (int i = 0; i < 40; ++i) queuePendingKey(keys, std::string(1, static_cast<char>('a' + i % 26)));
  queuePendingKey(keys, std::string(kEscapeKey));
  ASSERT_EQ(keys.size(), kMaxPendingKeys);
  EXPECT_EQ(keys.back(), kEscapeKey);
  // The newest letters, in the order typed: the 10th to the 40th.
  for (size_t i = 0; i + 1 < keys.size(); ++i)
    EXPECT_EQ(keys[i], std::string(1, static_cast<char>('a' + (i + 9) % 26)));
}

}  // namespace
