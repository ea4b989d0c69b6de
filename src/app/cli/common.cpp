// quirval-cli's shared helpers.
#include "app/cli/common.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "rules/position.h"

int fail(const std::string& message) {
  std::fprintf(stderr, "quirval-cli: %s\n", message.c_str());
  return kExitUsage;
}

GameStatus statusUnder(const GameContext& ctx, FourthOccurrence rule) {
  const GameStatus status = statusOf(ctx);
  if (status != GameStatus::draw || rule == FourthOccurrence::endsTheGame) return status;
  return ctx.inCheck ? GameStatus::check : GameStatus::play;
}

namespace {

// Plays one move read from outside input (e2e4, e7e8q, or the opponent's underpromotion e7e8n, e7e8b,
// e7e8r) at the turn begun on ctx through the game driver's playOutsideMove; the next turn is not
// begun. A move after the end of the game, under rule, is refused.
// Returns what is wrong with the move, starting with the move quoted, or an empty string.
std::string playInputMove(GameContext& ctx, std::string_view move, FourthOccurrence rule) {
  if ((move.size() != 4 && move.size() != 5) || !isMoveText(move.substr(0, 4))) {
    return quotedOutsideText(move) + " is not a move: expected two square names such as e2e4 (files a-h, ranks 1-8)";
  }
  if (move.size() == 5) {
    if (promotionKindOf(move) == 0) return quotedOutsideText(move) + " is not a move: a promotion letter is q, r, b or n";
    if (!isPromotion(ctx.board, move)) return quotedOutsideText(move) + " is not a pawn's move to the last rank";
  }
  const GameStatus status = statusUnder(ctx, rule);
  if (isGameOver(status)) return quotedOutsideText(move) + " comes after the end of the game (" + statusName(status) + ")";
  if (!playOutsideMove(ctx, move)) return quotedOutsideText(move) + " is not legal here";
  return {};
}

}  // namespace

std::string playMovesFrom(GameContext& ctx, std::span<const std::string_view> moves, FourthOccurrence rule) {
  for (size_t i = 0; i < moves.size(); ++i) {
    beginTurn(ctx);
    if (std::string error = playInputMove(ctx, moves[i], rule); !error.empty()) {
      return "move " + std::to_string(i + 1) + " " + error;
    }
  }
  beginTurn(ctx);
  return {};
}

std::string playMoves(GameContext& ctx, std::span<const std::string_view> moves) {
  initGameContext(ctx);
  startNewGame(ctx);
  return playMovesFrom(ctx, moves, FourthOccurrence::endsTheGame);
}

std::string spacedMoves(std::string_view moves) {
  std::string line;
  for (int32_t k = 1; k <= moveCount(moves); ++k) {
    if (k > 1) line += ' ';
    line += moveAt(moves, k);
  }
  return line;
}

void reportWriteFailure(int error) {
  static bool reported = false;  // a command that reported it first leaves nothing for main to add
  if (reported) return;
  reported = true;
  std::fprintf(stderr, "quirval-cli: cannot write to standard output%s%s\n", error != 0 ? ": " : "",
               error != 0 ? std::strerror(error) : "");
}

namespace {

// The first failed write to standard output, and its errno.
bool outputFailed = false;
int outputError = 0;

// Keeps errno when the write just made (ok false, or stdout's error flag set) is the first to fail.
void noteOutput(bool ok) {
  if (outputFailed || (ok && std::ferror(stdout) == 0)) return;
  outputFailed = true;
  outputError = errno;
}

}  // namespace

void printOut(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  errno = 0;
  const int written = std::vprintf(format, args);
  va_end(args);
  noteOutput(written >= 0);
}

void putOut(std::string_view text) {
  errno = 0;
  noteOutput(std::fwrite(text.data(), 1, text.size(), stdout) == text.size());
}

bool flushOutput() {
  errno = 0;
  noteOutput(std::fflush(stdout) == 0);
  return !outputFailed;
}

int finishOutput(int status) {
  if (flushOutput()) return status;
  reportWriteFailure(outputError);
  return kExitFailed;
}
