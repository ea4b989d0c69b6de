// quirval-cli's shared helpers.
#include "app/cli/common.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "game/game_record.h"

int fail(const std::string& message) {
  std::fprintf(stderr, "quirval-cli: %s\n", message.c_str());
  return kExitUsage;
}

std::string playMovesFrom(GameContext& ctx, std::span<const std::string_view> moves, FourthOccurrence rule) {
  const RecordRefusal refusal = replayMoves(ctx, moves, {rule, true});
  return isRefused(refusal) ? "move " + std::to_string(refusal.halfMove) + " " + refusal.reason : std::string();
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
