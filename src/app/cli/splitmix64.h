// splitmix64: a tiny seeded generator of our own, so that seeded games are the same with every
// standard library (the standard distributions are not).
#pragma once

#include <cstdint>

struct SplitMix64 {
  uint64_t state = 0;
};

inline uint64_t nextRandom(SplitMix64& generator) {
  uint64_t z = (generator.state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// A number from 0 to count - 1 (count > 0); the slight bias of the remainder does not matter here.
inline int32_t randomBelow(SplitMix64& generator, int32_t count) {
  return static_cast<int32_t>(nextRandom(generator) % static_cast<uint64_t>(count));
}
