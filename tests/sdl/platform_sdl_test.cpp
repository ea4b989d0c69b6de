// The SDL platform's own rules, on SDL's event queue with its dummy video driver: no display, no clock.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/key_queue.h"
#include "platform/platform.h"

namespace {

void pushKey(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Automatic play asks once a turn whether Escape is pending: behind a flood of letters, more than the
// pending keys hold, the one question already sees it, and every key stays pending.
TEST(SdlPlatform, EscapeBehindAFloodOfLettersIsPendingAtTheFirstQuestion) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  constexpr int32_t kLetters = 40;
  for (int32_t k = 0; k < kLetters; ++k) pushKey(SDLK_a + k % 26);
  pushKey(SDLK_ESCAPE);
  EXPECT_TRUE(platformEscapePending());
  // The oldest letters made room; the newest ones and the Escape, last, are still there to read.
  std::string keys;
  for (std::string key = platformReadKey(); !key.empty(); key = platformReadKey()) keys += key;
  std::string newest;
  for (int32_t k = kLetters - static_cast<int32_t>(kMaxPendingKeys) + 1; k < kLetters; ++k) newest += 'a' + k % 26;
  EXPECT_EQ(keys, newest + std::string(kEscapeKey));
  platformClose();
}

}  // namespace
