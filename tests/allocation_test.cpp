// The analysis of a turn allocates nothing once the first turn of a game has sized its arrays: every
// operator new of this test program is counted while a turn is analysed.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/cli/splitmix64.h"
#include "game/game_driver.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<int64_t> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) std::abort();
  return memory;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
// The nothrow forms too (GoogleTest allocates with them): memory from another library's operator new
// would otherwise come back through the std::free above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

// Games of the computer against a seeded random mover; returns the allocations made while analysing
// the turns after each game's first.
int64_t allocationsAfterFirstTurns(int32_t games, int32_t maxPlies, int32_t& turns) {
  GameContext ctx;
  int64_t total = 0;
  turns = 0;
  for (int32_t game = 1; game <= games; ++game) {
    initGameContext(ctx);
    startNewGame(ctx);
    SplitMix64 random{static_cast<uint64_t>(game)};
    for (int32_t ply = 0; ply < maxPlies; ++ply) {
      beginTurn(ctx);
      if (isGameOver(statusOf(ctx))) break;
      allocations = 0;
      counting = true;
      analyseTurn(ctx);
      counting = false;
      if (ply > 0) {
        total += allocations;
        turns += 1;
      }
      const MoveText move = ply % 2 == game % 2
                                ? ctx.chosenMove
                                : MoveText(moveAt(ctx.rootMoves, 1 + randomBelow(random, moveCount(ctx.rootMoves))));
      if (!playTurnMove(ctx, move)) return -1;
      releaseTurnAnalysis(ctx);
    }
  }
  return total;
}

}  // namespace

TEST(Allocation, NoneWhileAnalysingAfterTheFirstTurn) {
  int32_t turns = 0;
  EXPECT_EQ(allocationsAfterFirstTurns(8, 200, turns), 0);
  EXPECT_GT(turns, 400);
}
