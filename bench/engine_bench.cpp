// Speed of the computer's analysis of one turn, and of its stages, on an opening and a middle game.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string_view>

#include "chess/game_context.h"
#include "choice/follow_ups.h"
#include "choice/selection.h"
#include "game/game_driver.h"
#include "search/candidate_tree.h"

namespace {

// Replays the moves from a new game, each at a turn begun for it, and hands back a context whose
// next turn is begun but not yet analysed.
GameContext positionAfter(std::initializer_list<std::string_view> moves) {
  GameContext ctx;
  initGameContext(ctx);
  startNewGame(ctx);
  for (const std::string_view move : moves) {
    beginTurn(ctx);
    playTurnMove(ctx, move);
  }
  // The benchmarks read ctx.legalMoves and the side to move directly, so the position after the
  // last move needs its turn begun too.
  beginTurn(ctx);
  return ctx;
}

GameContext opening() { return positionAfter({"e2e4", "e7e5"}); }

// An open middle game with both queens, all minor pieces and castling rights still standing.
GameContext middleGame() {
  return positionAfter(
      {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "d2d3", "f8c5", "c2c3", "d7d6", "b1d2", "c8e6", "c4b5", "a7a6"});
}

// One whole analysis step, release included, as every turn of the game runs it.
void analyseRepeatedly(benchmark::State& state, GameContext ctx) {
  for (auto _ : state) {
    // No move is played between passes, so each one analyses the same position.
    analyseTurn(ctx);
    benchmark::DoNotOptimize(ctx.chosenMove.data());
    releaseTurnAnalysis(ctx);
  }
  // Set after the loop, so counting the moves adds nothing to the measured time.
  state.counters["candidates"] = moveCount(ctx.legalMoves);
}

void BM_AnalyseOpening(benchmark::State& state) { analyseRepeatedly(state, opening()); }
BENCHMARK(BM_AnalyseOpening)->Unit(benchmark::kMicrosecond);

void BM_AnalyseMiddleGame(benchmark::State& state) { analyseRepeatedly(state, middleGame()); }
BENCHMARK(BM_AnalyseMiddleGame)->Unit(benchmark::kMicrosecond);

void BM_BuildCandidateTree(benchmark::State& state) {
  GameContext ctx = middleGame();
  for (auto _ : state) {
    buildCandidateTree(ctx.board, ctx.castlingRights, ctx.sideToMove, ctx.legalMoves, ctx.analysis.tree);
    benchmark::DoNotOptimize(ctx.analysis.tree.replyMoves.data());
  }
  // One operand is cast first, so the product is formed in double: 30 candidates with 40 replies
  // would give 1200.
  state.counters["replyPositions"] =
      static_cast<double>(ctx.analysis.tree.candidateCount) * ctx.analysis.tree.maxReplies;
}
BENCHMARK(BM_BuildCandidateTree)->Unit(benchmark::kMicrosecond);

void BM_FollowUps(benchmark::State& state) {
  GameContext ctx = middleGame();
  // analyseTurn is not run here, so the root moves and the tree are prepared by hand, outside the
  // timed loop.
  ctx.rootMoves = ctx.legalMoves;
  buildCandidateTree(ctx.board, ctx.castlingRights, ctx.sideToMove, ctx.legalMoves, ctx.analysis.tree);
  for (auto _ : state) {
    expandFollowUps(ctx);
    benchmark::DoNotOptimize(ctx.analysis.choice.followUpMoves.data());
  }
}
BENCHMARK(BM_FollowUps)->Unit(benchmark::kMicrosecond);

void BM_ScoreAndSelect(benchmark::State& state) {
  GameContext ctx = middleGame();
  // One full analysis fills the context before timing starts. It is not released, because the loop
  // goes on working from its results.
  analyseTurn(ctx);
  for (auto _ : state) {
    scoreCandidates(ctx);
    selectMove(ctx);
    benchmark::DoNotOptimize(ctx.chosenMove.data());
  }
}
BENCHMARK(BM_ScoreAndSelect)->Unit(benchmark::kMicrosecond);

}  // namespace
