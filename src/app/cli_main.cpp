// quirval-cli: the rules and the game driver from the command line, for players, scripts and tests.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli_common.h"
#include "app/cli_engine.h"
#include "app/cli_pgn.h"
#include "app/cli_uci.h"
#include "core/game_context.h"
#include "core/game_driver.h"
#include "core/perft.h"

namespace {

constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "usage: quirval-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Moves are four characters, from-square then to-square (e2e4; castling is the king's move e1g1;\n"
    "a pawn reaching the last rank always becomes a queen). They are played in order from a new game.\n"
    "\n"
    "commands:\n"
    "  state [MOVE...]                  the game state after the moves, one field a line\n"
    "  legal [MOVE...]                  the legal moves after the moves, on one line\n"
    "  perft DEPTH [MOVE...] [--divide] leaf count of the legal-move tree DEPTH half-moves deep;\n"
    "                                   --divide gives the count below each legal move\n"
    "  think [--scores] [MOVE...]       the computer's move for the side to move; --scores adds one line\n"
    "                                   per legal move: the move, its score and its 32 feature slots\n"
    "  pgn [MOVE...] [--white|--black quirval|player]  the game after the moves in PGN (sides: Player)\n"
    "  selfplay [--max-plies N]         the computer plays both sides of a new game (N defaults to 2000):\n"
    "                                   the moves on one line, then ESCHEC ET MAT, PAT, PARTIE REMISE or\n"
    "                                   unfinished\n"
    "  selfplay --pgn [--max-plies N]   the same game in PGN, Quirval against Quirval\n"
    "  bench                            analyses a fixed corpus: positions, candidates, the hash of the\n"
    "                                   chosen moves (the engine's fingerprint), median and worst time\n"
    "  uci                              the computer as a UCI engine on standard input and output\n"
    "  --help                           this text\n";

// Splits arguments into moves and options; an unknown option is an error.
std::string splitArguments(std::span<const std::string_view> args, std::span<const std::string_view> knownOptions,
                           std::vector<std::string_view>& moves, std::vector<std::string_view>& options) {
  for (const std::string_view arg : args) {
    if (arg.starts_with("-")) {
      bool known = false;
      for (const std::string_view option : knownOptions) known = known || arg == option;
      if (!known) return "unknown option " + quoted(arg);
      options.push_back(arg);
    } else {
      moves.push_back(arg);
    }
  }
  return {};
}

void printList(const char* label, std::string_view list, size_t width) {
  std::printf("%s:", label);
  for (size_t i = 0; i + width <= list.size(); i += width) {
    std::printf(" %.*s", static_cast<int>(width), list.data() + i);
  }
  if (list.empty()) std::printf(" ");
  std::printf("\n");
}

template <typename Values>
void printNumbers(const char* label, const Values& values) {
  std::printf("%s:", label);
  for (const auto value : values) std::printf(" %d", static_cast<int>(value));
  std::printf("\n");
}

int runState(std::span<const std::string_view> args) {
  std::vector<std::string_view> moves, options;
  if (std::string error = splitArguments(args, {}, moves, options); !error.empty()) return fail(error);
  GameContext ctx;
  if (std::string error = playMoves(ctx, moves); !error.empty()) return fail(error);
  printNumbers("board", ctx.board);
  std::printf("sideToMove: %d\nplyCount: %d\n", ctx.sideToMove, ctx.plyCount);
  printNumbers("castlingRights", ctx.castlingRights);
  std::printf("enPassantFile: %d\ninCheck: %d\n", ctx.enPassantFile, ctx.inCheck);
  printNumbers("castleOk", ctx.castleOk);
  std::printf("repetitionDraw: %d\n", ctx.repetitionDraw);
  printNumbers("squareControl", ctx.squareControl);
  printList("legalMoves", ctx.legalMoves, kMoveTextLength);
  std::printf("status: %s\n", statusName(statusOf(ctx)));
  return 0;
}

int runLegal(std::span<const std::string_view> args) {
  std::vector<std::string_view> moves, options;
  if (std::string error = splitArguments(args, {}, moves, options); !error.empty()) return fail(error);
  GameContext ctx;
  if (std::string error = playMoves(ctx, moves); !error.empty()) return fail(error);
  std::string line;
  for (int32_t k = 1; k <= moveCount(ctx.legalMoves); ++k) {
    if (k > 1) line += ' ';
    line += moveAt(ctx.legalMoves, k);
  }
  std::printf("%s\n", line.c_str());
  return 0;
}

// A depth is a whole number from 0 to 99.
bool parseDepth(std::string_view text, int32_t& depth) {
  if (text.empty() || text.size() > 2) return false;
  depth = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    depth = depth * 10 + (c - '0');
  }
  return true;
}

int runPerft(std::span<const std::string_view> args) {
  static constexpr std::string_view kOptions[] = {"--divide"};
  std::vector<std::string_view> words, options;
  if (std::string error = splitArguments(args, kOptions, words, options); !error.empty()) return fail(error);
  if (words.empty()) return fail("perft needs a depth, a whole number such as 4");
  int32_t depth = 0;
  if (!parseDepth(words[0], depth)) return fail("depth " + quoted(words[0]) + " is not a whole number from 0 to 99");
  GameContext ctx;
  if (std::string error = playMoves(ctx, std::span(words).subspan(1)); !error.empty()) return fail(error);

  const auto start = std::chrono::steady_clock::now();
  uint64_t leaves = 0;
  if (options.empty()) {
    leaves = perft(perftPositionOf(ctx), depth);
  } else {
    for (const auto& [move, count] : perftDivide(perftPositionOf(ctx), depth)) {
      std::printf("%s: %llu\n", move.c_str(), static_cast<unsigned long long>(count));
      leaves += count;
    }
    if (depth == 0) leaves = 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%llu\n", static_cast<unsigned long long>(leaves));
  std::fflush(stdout);
  std::fprintf(stderr, "perft %d: %llu leaves in %.3f s (%.2f M leaves/s)\n", depth,
               static_cast<unsigned long long>(leaves), seconds, seconds > 0 ? leaves / seconds / 1e6 : 0.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  const std::string_view command = args[0];
  const std::span<const std::string_view> rest = std::span(args).subspan(1);
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  for (const std::string_view arg : rest) {
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  if (command == "state") return runState(rest);
  if (command == "legal") return runLegal(rest);
  if (command == "perft") return runPerft(rest);
  if (command == "think") return runThink(rest);
  if (command == "pgn") return runPgn(rest);
  if (command == "selfplay") return runSelfplay(rest);
  if (command == "bench") return runBench(rest);
  if (command == "uci") return runUci(rest);
  return fail("unknown command " + quoted(command) + " (see quirval-cli --help)");
}
