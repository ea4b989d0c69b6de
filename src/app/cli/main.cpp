// quirval-cli: the rules and the game driver from the command line, for players, scripts and tests.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/common.h"
#include "app/cli/engine.h"
#include "app/cli/game_arguments.h"
#include "app/cli/pgn.h"
#include "app/cli/play.h"
#include "app/cli/uci.h"
#include "chess/game_context.h"
#include "game/game_driver.h"
#include "quirval_version.h"
#include "rules/perft.h"

namespace {

constexpr const char* kVersion = "quirval-cli " QUIRVAL_VERSION "\n";

constexpr const char* kUsage =
    "usage: quirval-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Moves are from-square then to-square (e2e4; castling is the king's move e1g1) or SAN (Nf3, exd5,\n"
    "O-O, e8=Q). A pawn reaching the last rank becomes a queen (e7e8 or e7e8q); e7e8n, e7e8b and e7e8r\n"
    "read an opponent's underpromotion. They are played in order from a new game, or after the game of\n"
    "--pgn FILE (- for standard input; --game N picks the Nth game of the file, the first otherwise).\n"
    "\n"
    "commands:\n"
    "  state [--pgn FILE] [MOVE...]     the game state after the moves, one field a line\n"
    "  legal [--pgn FILE] [MOVE...]     the legal moves after the moves, on one line\n"
    "  perft DEPTH [MOVE...] [--divide] leaf count of the legal-move tree DEPTH (0 to 9) half-moves deep;\n"
    "                                   --divide first gives the count below each legal move\n"
    "  think [--scores] [--explain] [MOVE...]  the computer's move for the side to move; --scores adds\n"
    "                                   one line per legal move: the move, its score and its 32 feature\n"
    "                                   slots; --explain adds why, in words: the features behind the score,\n"
    "                                   the opening book when it chose, the runners-up\n"
    "  think --json [MOVE...]           the same explanation as one JSON object\n"
    "  pgn [MOVE...] [--white|--black quirval|player]  the game after the moves in PGN (sides: Player)\n"
    "                                   state, legal, perft, think and pgn all take --pgn FILE [--game N]\n"
    "  selfplay [--max-plies N]         the computer plays both sides of a new game (N defaults to 2000):\n"
    "                                   the moves on one line, then ESCHEC ET MAT, PAT, PARTIE REMISE or\n"
    "                                   unfinished\n"
    "  selfplay --pgn [--max-plies N]   the same game in PGN, Quirval against Quirval\n"
    "  bench                            analyses a fixed corpus: positions, candidates, the hash of the\n"
    "                                   chosen moves (the engine's fingerprint), median and worst time\n"
    "  uci                              the computer as a UCI engine on standard input and output\n"
    "  play [OPTIONS] [FILE.pgn]        a game in the terminal: type moves (e2e4, Nf3) and words (help);\n"
    "                                   quirval-cli play --help tells its options\n"
    "  version, --version               the version: quirval-cli " QUIRVAL_VERSION "\n"
    "  help, --help, -h                 this text\n"
    "\n"
    "exit status: 0 done; 1 the output could not be written or the operation failed; 2 bad arguments\n"
    "or an illegal move.\n";

// Perft 9 from the start takes hours; every depth more multiplies that by about thirty.
constexpr int32_t kMaxPerftDepth = 9;
constexpr size_t kMaxDepthDigits = 2;  // 09 is a depth, 009 is not

// One "label: ..." line of the items of list, width characters each.
void printList(const char* label, std::string_view list, size_t width) {
  printOut("%s:", label);
  for (size_t i = 0; i + width <= list.size(); i += width) {
    printOut(" %.*s", static_cast<int>(width), list.data() + i);
  }
  if (list.empty()) printOut(" ");
  printOut("\n");
}

template <typename Values>
void printNumbers(const char* label, const Values& values) {
  printOut("%s:", label);
  for (const auto value : values) printOut(" %d", static_cast<int>(value));
  printOut("\n");
}

// The game of the arguments on ctx, or the status of the failure (its message said).
int startGame(std::span<const std::string_view> args, std::span<const std::string_view> knownOptions,
              GameArguments& arguments, GameContext& ctx) {
  if (std::string error = readGameArguments(args, knownOptions, arguments); !error.empty()) return fail(error);
  ArgumentGame game;
  if (std::string error = playGameArguments(arguments, ctx, game); !error.empty()) return fail(error);
  return kExitOk;
}

// state [--pgn FILE] [MOVE...]: every field of the game after the moves, one a line.
int runState(std::span<const std::string_view> args) {
  GameArguments arguments;
  GameContext ctx;
  if (const int status = startGame(args, {}, arguments, ctx); status != kExitOk) return status;
  printNumbers("board", ctx.board);
  printOut("sideToMove: %d\nplyCount: %d\n", sideNumberOf(ctx.sideToMove), ctx.plyCount);
  printNumbers("castlingRights", ctx.castlingRights);
  printOut("enPassantFile: %d\ninCheck: %d\n", ctx.enPassantFile, ctx.inCheck ? 1 : 0);
  printNumbers("castleOk", ctx.castleOk);
  printOut("repetitionDraw: %d\n", ctx.repetitionDraw ? 1 : 0);
  printNumbers("squareControl", ctx.squareControl);
  printList("legalMoves", ctx.legalMoves, kMoveTextLength);
  printOut("status: %s\n", statusName(statusOf(ctx)));
  return kExitOk;
}

// legal [MOVE...]: the legal moves after the moves, on one line; none once the game is over, the
// fourth occurrence of a position included, since no command then takes another move.
int runLegal(std::span<const std::string_view> args) {
  GameArguments arguments;
  GameContext ctx;
  if (const int status = startGame(args, {}, arguments, ctx); status != kExitOk) return status;
  printOut("%s\n", isGameOver(statusOf(ctx)) ? "" : spacedMoves(ctx.legalMoves).c_str());
  return kExitOk;
}

// perft DEPTH [MOVE...] [--divide]: the leaf count on standard output, the speed on standard error.
int runPerft(std::span<const std::string_view> args) {
  static constexpr std::string_view kOptions[] = {"--divide"};
  GameArguments arguments;
  if (std::string error = readGameArguments(args, kOptions, arguments); !error.empty()) return fail(error);
  const std::vector<std::string_view> words = arguments.moves;
  const std::vector<std::string_view> options = arguments.options;
  if (words.empty()) return fail("perft needs a depth, a whole number such as 4");
  int32_t depth = 0;
  if (!parseWholeNumber(words[0], kMaxDepthDigits, LeadingZeros::allowed, kMaxPerftDepth, depth)) {
    return fail("depth " + quotedOutsideText(words[0]) + " is not a whole number from 0 to " + std::to_string(kMaxPerftDepth) +
                " (deeper counts run for days)");
  }
  arguments.moves.erase(arguments.moves.begin());
  GameContext ctx;
  ArgumentGame game;
  if (std::string error = playGameArguments(arguments, ctx, game); !error.empty()) return fail(error);

  const auto start = std::chrono::steady_clock::now();
  uint64_t leaves = 0;
  if (options.empty()) {
    leaves = perft(positionOf(ctx), depth);
  } else if (depth == 0) {
    leaves = 1;
  } else {
    // Each root move's count is printed as soon as it is known.
    for (int32_t k = 1; k <= moveCount(ctx.legalMoves); ++k) {
      GameContext child = ctx;
      playTurnMove(child, moveAt(ctx.legalMoves, k));
      const uint64_t count = perft(positionOf(child), depth - 1);
      printOut("%.4s: %llu\n", moveAt(ctx.legalMoves, k).data(), static_cast<unsigned long long>(count));
      if (!flushOutput()) return finishOutput(kExitOk);
      leaves += count;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  printOut("%llu\n", static_cast<unsigned long long>(leaves));
  if (const int status = finishOutput(kExitOk); status != kExitOk) return status;
  std::fprintf(stderr, "perft %d: %llu leaves in %.3f s (%.2f M leaves/s)\n", depth,
               static_cast<unsigned long long>(leaves), seconds, seconds > 0 ? leaves / seconds / 1e6 : 0.0);
  return kExitOk;
}

// Runs the command named by the first argument; returns its exit status.
int runCommand(std::span<const std::string_view> args) {
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  const std::string_view command = args[0];
  const std::span<const std::string_view> rest = args.subspan(1);
  if (command == "--help" || command == "-h" || command == "help") {
    putOut(kUsage);
    return kExitOk;
  }
  if (command == "--version" || command == "version") {
    putOut(kVersion);
    return kExitOk;
  }
  // play has a help of its own.
  for (const std::string_view arg : rest) {
    if (arg == "--help" && command != "play") {
      putOut(kUsage);
      return kExitOk;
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
  if (command == "play") return runPlay(rest);
  return fail("unknown command " + quotedOutsideText(command) + " (see quirval-cli --help)");
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that has gone (quirval-cli selfplay | head) ends the program quietly, with the usual
  // status of a closed pipe, even when the parent left the signal ignored.
  std::signal(SIGPIPE, SIG_DFL);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return finishOutput(runCommand(args));
}
