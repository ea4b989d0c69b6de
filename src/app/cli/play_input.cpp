// Typed lines over poll(): the wait either sees a line, runs out of time, or is cut short by Ctrl-C,
// whose handler only sets a flag. No thread and no busy waiting.
#include "app/cli/play_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>

namespace {

volatile std::sig_atomic_t interrupted = 0;

void noteInterrupt(int) { interrupted = 1; }

// The signal mask of the waits: the program's own, with SIGINT let through.
sigset_t waitMask;

// poll() with SIGINT let through only while it waits, so that a Ctrl-C just before it still ends it.
// The node build (for the web bench) has no ppoll, and no signals to wait for either.
int pollLettingInterruptsIn(pollfd* fds, nfds_t count, const timespec* timeout) {
#if defined(__EMSCRIPTEN__)
  const int64_t milliseconds = timeout == nullptr ? -1 : timeout->tv_sec * 1000 + timeout->tv_nsec / 1000000;
  return poll(fds, count, static_cast<int>(milliseconds));
#else
  return ppoll(fds, count, timeout, &waitMask);
#endif
}

}  // namespace

bool takeTypedLine(LineReader& reader, std::string& line) {
  const size_t end = reader.pending.find('\n');
  if (end == std::string::npos) return false;
  line.assign(reader.pending, 0, end);
  reader.pending.erase(0, end + 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool addTypedBytes(LineReader& reader, const char* bytes, size_t count) {
  bool droppedLineEnded = false;
  for (size_t i = 0; i < count; ++i) {
    if (reader.skipping) {
      if (bytes[i] == '\n') {
        reader.skipping = false;
        droppedLineEnded = true;
        // What follows the dropped line waits for the next call.
        reader.pending.append(bytes + i + 1, count - i - 1);
        break;
      }
      continue;
    }
    reader.pending += bytes[i];
    if (bytes[i] != '\n' && reader.pending.size() > kMaxTypedLineLength &&
        reader.pending.find('\n') == std::string::npos) {
      reader.pending.clear();
      reader.skipping = true;
    }
  }
  return droppedLineEnded;
}

void catchInterrupts() {
  // A program started with SIGINT ignored (a shell's background job) leaves it so.
  struct sigaction before {};
  if (sigaction(SIGINT, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = noteInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigset_t interruptOnly;
  sigemptyset(&interruptOnly);
  sigaddset(&interruptOnly, SIGINT);
  sigprocmask(SIG_BLOCK, &interruptOnly, &waitMask);
  sigdelset(&waitMask, SIGINT);
}

InputEvent waitForLine(LineReader& reader, int32_t timeoutMs, std::string& line) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    if (takeTypedLine(reader, line)) return InputEvent::line;
    if (interrupted != 0) {
      interrupted = 0;
      return InputEvent::interrupt;
    }
    if (reader.ended && !reader.pending.empty() && !reader.skipping) {
      line.swap(reader.pending);
      reader.pending.clear();
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return InputEvent::line;
    }
    if (reader.ended && timeoutMs < 0) return InputEvent::end;
    timespec wait{};
    if (timeoutMs >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()).count();
      if (left <= 0) return InputEvent::timeout;
      wait.tv_sec = static_cast<time_t>(left / 1000000000);
      wait.tv_nsec = static_cast<long>(left % 1000000000);
    }
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready =
        pollLettingInterruptsIn(reader.ended ? nullptr : &input, reader.ended ? 0 : 1, timeoutMs < 0 ? nullptr : &wait);
    if (ready < 0) {
      if (errno == EINTR) continue;  // Ctrl-C: the flag is read at the top
      reader.ended = true;           // standard input cannot be waited on: nothing more can be typed
      reader.error = errno;
      return InputEvent::failed;
    }
    if (ready == 0) continue;  // the time is up, as the top finds
    char bytes[kTypedReadSize];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count < 0) {
      reader.ended = true;
      reader.error = errno;
      return InputEvent::failed;
    }
    if (count == 0) {
      reader.ended = true;
      if (reader.skipping) {
        reader.skipping = false;
        return InputEvent::overlongLine;
      }
      continue;
    }
    if (addTypedBytes(reader, bytes, static_cast<size_t>(count))) return InputEvent::overlongLine;
  }
}

void endByInterrupt() {
  std::signal(SIGINT, SIG_DFL);
  sigset_t interruptOnly;
  sigemptyset(&interruptOnly);
  sigaddset(&interruptOnly, SIGINT);
  sigprocmask(SIG_UNBLOCK, &interruptOnly, nullptr);
  std::raise(SIGINT);
  _exit(130);  // not reached: the default action of SIGINT ends the program
}
