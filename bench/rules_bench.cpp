// Speed of the rules: move generation, the turn pipeline and perft.
#include <benchmark/benchmark.h>

#include "chess/game_context.h"
#include "game/game_driver.h"
#include "rules/fen.h"
#include "rules/legality.h"
#include "rules/move_generator.h"
#include "rules/perft.h"

namespace {

// Ten half-moves leave White to move. The turn then reached is not begun, as the benchmarks using
// it run the rules themselves from the board and the rights.
GameContext middleGame() {
  GameContext ctx;
  initGameContext(ctx);
  startNewGame(ctx);
  for (const char* move : {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "d2d3", "f8c5", "c2c3", "d7d6"}) {
    beginTurn(ctx);
    playTurnMove(ctx, move);
  }
  return ctx;
}

void BM_GenerateMoves(benchmark::State& state) {
  const GameContext ctx = middleGame();
  const SpecialMoveContext context{ctx.lastMove, ctx.enPassantFile, ctx.castlingRights, {1, 1, 1, 1}};
  MoveList moves;
  for (auto _ : state) {
    generateMoves(ctx.board, ctx.sideToMove, kTurnMoves, context, moves);
    benchmark::DoNotOptimize(moves.data());
  }
}
BENCHMARK(BM_GenerateMoves);

void BM_TurnPipeline(benchmark::State& state) {
  const GameContext ctx = middleGame();
  TurnRules rules;
  for (auto _ : state) {
    // ctx is const and the results go to rules, so every pass starts from the same inputs.
    runTurnPipeline(ctx.board, ctx.sideToMove, ctx.castlingRights, ctx.enPassantFile, ctx.lastMove, rules);
    benchmark::DoNotOptimize(rules.legalMoves.data());
  }
}
BENCHMARK(BM_TurnPipeline);

void BM_PerftStart(benchmark::State& state) {
  GameContext ctx;
  initGameContext(ctx);
  startNewGame(ctx);
  // Taken once before timing; perft needs only this position, so no turn is begun.
  const Position start = positionOf(ctx);
  for (auto _ : state) benchmark::DoNotOptimize(perft(start, static_cast<int32_t>(state.range(0))));
}
// Each Arg is a depth in half-moves, read through state.range(0). The start position gives 8,902
// leaves at depth 3, 197,281 at 4 and 4,865,609 at 5.
BENCHMARK(BM_PerftStart)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

// A position full of castling, en passant, promotions and pins, where the legality shortcuts work hardest.
void BM_PerftCastlingAndEnPassant(benchmark::State& state) {
  FenPosition fen;
  parseFen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", fen);
  for (auto _ : state) benchmark::DoNotOptimize(perft(fen, static_cast<int32_t>(state.range(0))));
}
// It stops at depth 4 because this tree is wider, with 48 legal moves at the root against 20 at
// the start.
BENCHMARK(BM_PerftCastlingAndEnPassant)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
