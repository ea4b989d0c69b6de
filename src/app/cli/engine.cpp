// quirval-cli think, selfplay and bench: the computer's choice, its games against itself, and its
// fingerprint and speed over a fixed corpus of positions.
#include "app/cli/engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/common.h"
#include "app/cli/game_arguments.h"
#include "app/cli/pgn.h"
#include "app/cli/splitmix64.h"
#include "chess/game_context.h"
#include "choice/explanation.h"
#include "choice/explanation_json.h"
#include "choice/explanation_text.h"
#include "choice/features.h"
#include "game/game_driver.h"

namespace {

constexpr int32_t kDefaultMaxPlies = 2000;
constexpr size_t kMaxPliesDigits = 7;
constexpr int32_t kLargestMaxPlies = 9999999;

// Who plays a game of the corpus: the computer on both sides, or against a seeded random mover.
struct Players {
  Side randomSide = kNoSide;  // the random mover's side; none for none
  SplitMix64 random;
};

// What the analysis did over a corpus.
struct CorpusRun {
  std::vector<double> milliseconds;
  int64_t candidates = 0;
  uint64_t hash = 0xCBF29CE484222325ULL;  // FNV-1a over the chosen moves, in order
};

// Plays one game from a new game until it ends or maxPlies half-moves are played, analysing every turn
// as the game does. Returns the final status (play or check when unfinished); the moves are in
// ctx.moveHistory.
GameStatus playGame(GameContext& ctx, Players& players, int32_t maxPlies, CorpusRun* run) {
  initGameContext(ctx);
  startNewGame(ctx);
  ctx.gameMode = autoPlay;
  for (;;) {
    beginTurn(ctx);
    const GameStatus status = statusOf(ctx);
    if (isGameOver(status) || ctx.plyCount >= maxPlies) return status;
    const auto start = std::chrono::steady_clock::now();
    analyseTurn(ctx);
    const auto stop = std::chrono::steady_clock::now();
    if (run != nullptr) {
      run->milliseconds.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
      run->candidates += ctx.analysis.choice.candidateCount;
      for (const char c : ctx.chosenMove) run->hash = (run->hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    }
    MoveText move = ctx.chosenMove;
    if (ctx.sideToMove == players.randomSide) {
      move = moveAt(ctx.rootMoves, 1 + randomBelow(players.random, moveCount(ctx.rootMoves)));
    }
    const bool played = playTurnMove(ctx, move);
    releaseTurnAnalysis(ctx);
    if (!played) return status;  // cannot happen: every chosen and book move is legal
  }
}

}  // namespace

int runThink(std::span<const std::string_view> args) {
  static constexpr std::string_view kOptions[] = {"--scores", "--explain", "--json"};
  GameArguments arguments;
  if (std::string error = readGameArguments(args, kOptions, arguments); !error.empty()) return fail(error);
  bool scores = false, explain = false, json = false;
  for (const std::string_view option : arguments.options) {
    scores = scores || option == "--scores";
    explain = explain || option == "--explain";
    json = json || option == "--json";
  }
  // JSON is one object: the explanation, which holds the chosen move and every score it names.
  if (json && scores) return fail("--json writes the explanation alone; it does not go with --scores");
  GameContext ctx;
  ArgumentGame game;
  if (std::string error = playGameArguments(arguments, ctx, game); !error.empty()) return fail(error);
  const GameStatus status = statusOf(ctx);
  if (isGameOver(status)) return fail(std::string("the game is over: ") + statusName(status));
  analyseTurn(ctx);
  if (json) {
    printOut("%s\n", explanationJson(explainChoice(ctx)).c_str());
    releaseTurnAnalysis(ctx);
    return 0;
  }
  printOut("%s\n", ctx.chosenMove.c_str());
  if (scores) {
    for (int32_t i = 1; i <= ctx.analysis.choice.candidateCount; ++i) {
      const CandidateFeatures features = computeFeatures(ctx, i);
      printOut("%.4s %d", moveAt(ctx.rootMoves, i).data(), ctx.analysis.choice.candidateScore[i]);
      for (const float slot : features) printOut(" %g", static_cast<double>(slot));
      printOut("\n");
    }
  }
  if (explain) putOut(explanationText(explainChoice(ctx)));
  releaseTurnAnalysis(ctx);
  return 0;
}

int runSelfplay(std::span<const std::string_view> args) {
  int32_t maxPlies = kDefaultMaxPlies;
  bool pgn = false;
  for (size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--pgn") {
      pgn = true;
      continue;
    }
    if (args[k] != "--max-plies") {
      return fail(args[k].starts_with("-")
                      ? "unknown option " + quotedOutsideText(args[k])
                      : "selfplay takes no moves, only --max-plies N and --pgn; got " + quotedOutsideText(args[k]));
    }
    if (k + 1 == args.size()) return fail("--max-plies needs a number of half-moves, such as 200");
    if (!parseWholeNumber(args[++k], kMaxPliesDigits, LeadingZeros::allowed, kLargestMaxPlies, maxPlies)) {
      return fail("--max-plies " + quotedOutsideText(args[k]) + " is not a whole number from 0 to " +
                  std::to_string(kLargestMaxPlies));
    }
  }
  GameContext ctx;
  Players players;
  const GameStatus status = playGame(ctx, players, maxPlies, nullptr);
  if (pgn) {
    std::vector<std::string> moves;
    for (int32_t k = 1; k <= moveCount(ctx.moveHistory); ++k) moves.emplace_back(moveAt(ctx.moveHistory, k));
    return printPgn(ctx, moves, {}, "Quirval", "Quirval");
  }
  printOut("%s\n%s\n", spacedMoves(ctx.moveHistory).c_str(), isGameOver(status) ? statusWords(status) : "unfinished");
  return 0;
}

int runBench(std::span<const std::string_view> args) {
  if (!args.empty()) return fail("bench takes no arguments; got " + quotedOutsideText(args[0]));
  // The corpus: the self-play game, then games against a seeded random mover on either side.
  constexpr int32_t kRandomGames = 8;
  constexpr int32_t kRandomGamePlies = 300;
  CorpusRun run;
  GameContext ctx;
  Players selfPlay;
  playGame(ctx, selfPlay, kDefaultMaxPlies, &run);
  for (int32_t game = 1; game <= kRandomGames; ++game) {
    Players players{sideOfNumber(game % 2), SplitMix64{static_cast<uint64_t>(game)}};
    playGame(ctx, players, kRandomGamePlies, &run);
  }
  std::vector<double> sorted = run.milliseconds;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted.empty() ? 0 : sorted[(sorted.size() - 1) / 2];
  const double worst = sorted.empty() ? 0 : sorted.back();
  // The nearest-rank 99th percentile: the time that 99 % of the analyses do not exceed.
  const size_t rank99 = (sorted.size() * 99 + 99) / 100;
  const double p99 = sorted.empty() ? 0 : sorted[rank99 - 1];
  double total = 0;
  for (const double milliseconds : sorted) total += milliseconds;
  const double perSecond = total > 0 ? static_cast<double>(sorted.size()) * 1000.0 / total : 0;
  printOut("positions: %zu\ncandidates: %lld\nhash: %016llx\nmedian: %.4f ms\nworst: %.4f ms\n", sorted.size(),
           static_cast<long long>(run.candidates), static_cast<unsigned long long>(run.hash), median, worst);
  printOut("p99: %.4f ms\npositions per second: %.0f\n", p99, perSecond);
  return 0;
}
