// A referee for games between quirval-cli uci and another UCI engine (stockfish at its weakest):
// every move is checked with quirval-cli legal before it is played, and the game ends by the game's
// own rules (quirval-cli state: checkmate, stalemate, draw by fourth repetition) or at a ply cap.
//
//   referee --cli PATH [--stockfish PATH] [--games N] [--max-plies N] [--movetime MS]
//
// Games alternate colours, Quirval white in the first. The other engine's underpromotions cannot be
// played in this game: such a game is stopped and reported as adjudicated, without a score. Exit
// status 0 when every game was played out cleanly, 1 on an engine fault (an illegal or malformed
// move, a timeout, a crash), 2 on a usage error.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int in = -1;   // we write its standard input
  int out = -1;  // we read its standard output
  std::string buffer;
};

// Starts argv[0] with pipes on its standard input and output; standard error is inherited.
bool startChild(const std::vector<std::string>& argv, Child& child) {
  int toChild[2], fromChild[2];
  if (pipe(toChild) != 0) return false;
  if (pipe(fromChild) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return false;
  }
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    close(toChild[0]);
    close(toChild[1]);
    close(fromChild[0]);
    close(fromChild[1]);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  fcntl(toChild[1], F_SETFD, FD_CLOEXEC);
  fcntl(fromChild[0], F_SETFD, FD_CLOEXEC);
  child = Child{pid, toChild[1], fromChild[0], {}};
  return true;
}

bool send(Child& child, const std::string& line) {
  const std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(child.in, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The next line of output within the time left; false on timeout or end of output.
bool readLine(Child& child, std::string& line, Clock::time_point deadline) {
  for (;;) {
    const size_t newline = child.buffer.find('\n');
    if (newline != std::string::npos) {
      line = child.buffer.substr(0, newline);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      child.buffer.erase(0, newline + 1);
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{child.out, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
    char chunk[4096];
    const ssize_t n = read(child.out, chunk, sizeof chunk);
    if (n <= 0) return false;
    child.buffer.append(chunk, static_cast<size_t>(n));
  }
}

// Reads lines until one starts with prefix; returns that line (empty on timeout or end of output).
std::string waitFor(Child& child, const std::string& prefix, int milliseconds) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  std::string line;
  while (readLine(child, line, deadline)) {
    if (line.rfind(prefix, 0) == 0) return line;
  }
  return {};
}

void stopChild(Child& child) {
  if (child.pid < 0) return;
  send(child, "quit");
  close(child.in);
  close(child.out);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(child.pid, nullptr, WNOHANG) == child.pid) {
      child.pid = -1;
      return;
    }
    usleep(10000);
  }
  kill(child.pid, SIGKILL);
  waitpid(child.pid, nullptr, 0);
  child.pid = -1;
}

// Runs argv to the end (at most 30 s) and gives its standard output; false when it fails.
bool capture(const std::vector<std::string>& argv, std::string& output) {
  Child child;
  if (!startChild(argv, child)) return false;
  close(child.in);
  output.clear();
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
  bool ok = true;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      ok = false;
      kill(child.pid, SIGKILL);
      break;
    }
    pollfd fd{child.out, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
    char chunk[4096];
    const ssize_t n = read(child.out, chunk, sizeof chunk);
    if (n <= 0) break;
    output.append(chunk, static_cast<size_t>(n));
  }
  close(child.out);
  int status = 0;
  waitpid(child.pid, &status, 0);
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> result;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\n') ++i;
    if (i > start) result.push_back(text.substr(start, i - start));
  }
  return result;
}

std::string joined(const std::vector<std::string>& moves) {
  std::string text;
  for (const std::string& move : moves) text += (text.empty() ? "" : " ") + move;
  return text;
}

struct Options {
  std::string cli;
  std::string stockfish;
  int games = 2;
  int maxPlies = 200;
  int movetime = 50;
};

struct GameResult {
  std::string score;   // "1-0", "0-1", "1/2-1/2", or "*" when unscored
  std::string reason;  // checkmate, stalemate, ...
  bool fault = false;  // an engine misbehaved
  int plies = 0;
  std::string moves;  // UCI moves as played, with promotion letters
};

std::string findStockfish() {
  if (const char* path = std::getenv("PATH")) {
    std::string dirs = path;
    dirs += ":/usr/games";
    size_t start = 0;
    while (start <= dirs.size()) {
      size_t end = dirs.find(':', start);
      if (end == std::string::npos) end = dirs.size();
      const std::string candidate = dirs.substr(start, end - start) + "/stockfish";
      if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
      start = end + 1;
    }
  }
  return access("/usr/games/stockfish", X_OK) == 0 ? "/usr/games/stockfish" : "";
}

// Plays one game; engines[0] plays white.
GameResult playGame(const Options& options, std::array<Child*, 2> engines, const std::array<std::string, 2>& names) {
  GameResult result;
  std::vector<std::string> gameMoves;  // four-character moves for quirval-cli
  std::vector<std::string> uciMoves;
  for (Child* engine : engines) {
    send(*engine, "ucinewgame");
    send(*engine, "isready");
    if (waitFor(*engine, "readyok", 10000).empty()) {
      result = {"*", "an engine did not answer isready", true, 0, ""};
      return result;
    }
  }
  for (;;) {
    const int side = static_cast<int>(gameMoves.size() % 2);
    const std::string mover = names[side] + (side == 0 ? " (white)" : " (black)");
    std::string state;
    std::vector<std::string> stateCommand = {options.cli, "state"};
    stateCommand.insert(stateCommand.end(), gameMoves.begin(), gameMoves.end());
    if (!capture(stateCommand, state)) {
      result = {"*", "quirval-cli state failed", true, 0, ""};
      break;
    }
    const std::string status = state.substr(state.rfind("status: ") + 8, state.size() - state.rfind("status: ") - 9);
    if (status == "checkmate") {
      result.score = side == 0 ? "0-1" : "1-0";
      result.reason = "checkmate";
      break;
    }
    if (status == "stalemate" || status == "draw") {
      result.score = "1/2-1/2";
      result.reason = status == "draw" ? "draw by fourth repetition" : "stalemate";
      break;
    }
    if (static_cast<int>(gameMoves.size()) >= options.maxPlies) {
      result.score = "*";
      result.reason = "unfinished after " + std::to_string(options.maxPlies) + " plies";
      break;
    }
    // The board, to tell a pawn's move to the last rank.
    const std::vector<std::string> boardWords = words(state.substr(7, state.find('\n') - 7));
    Child& engine = *engines[side];
    send(engine, "position startpos" + (uciMoves.empty() ? std::string() : " moves " + joined(uciMoves)));
    send(engine, "go movetime " + std::to_string(options.movetime));
    const std::string answer = waitFor(engine, "bestmove", options.movetime + 10000);
    const std::vector<std::string> answerWords = words(answer);
    if (answerWords.size() < 2) {
      result = {"*", mover + " gave no bestmove in time", true, 0, ""};
      break;
    }
    const std::string move = answerWords[1];
    const bool shaped = (move.size() == 4 || move.size() == 5) && move[0] >= 'a' && move[0] <= 'h' && move[1] >= '1' &&
                        move[1] <= '8' && move[2] >= 'a' && move[2] <= 'h' && move[3] >= '1' && move[3] <= '8';
    if (!shaped) {
      result = {"*", mover + " sent a malformed move \"" + move + "\"", true, 0, ""};
      break;
    }
    const std::string gameMove = move.substr(0, 4);
    std::string legal;
    std::vector<std::string> legalCommand = {options.cli, "legal"};
    legalCommand.insert(legalCommand.end(), gameMoves.begin(), gameMoves.end());
    if (!capture(legalCommand, legal)) {
      result = {"*", "quirval-cli legal failed", true, 0, ""};
      break;
    }
    bool isLegal = false;
    for (const std::string& candidate : words(legal)) isLegal = isLegal || candidate == gameMove;
    if (!isLegal) {
      result = {side == 0 ? "0-1" : "1-0", mover + " played the illegal move " + move, true, 0, ""};
      break;
    }
    const int from = ('8' - move[1]) * 8 + (move[0] - 'a');
    const int toRow = '8' - move[3];
    const std::string piece = boardWords.size() == 64 ? boardWords[static_cast<size_t>(from)] : "";
    const bool promotes = (piece == "1" && toRow == 0) || (piece == "2" && toRow == 7);
    if (move.size() == 5 && (!promotes || std::strchr("qrbn", move[4]) == nullptr)) {
      result = {"*", mover + " sent " + move + " with a wrong promotion letter", true, 0, ""};
      break;
    }
    if (move.size() == 4 && promotes && names[side] == "Quirval") {
      result = {"*", mover + " sent the promotion " + move + " without its q", true, 0, ""};
      break;
    }
    if (move.size() == 5 && move[4] != 'q') {
      result.score = "*";
      result.reason = "adjudicated: " + mover + " underpromoted with " + move + ", which this game cannot play";
      break;
    }
    gameMoves.push_back(gameMove);
    uciMoves.push_back(move);
  }
  result.plies = static_cast<int>(gameMoves.size());
  result.moves = joined(uciMoves);
  return result;
}

bool parseInt(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < low || parsed > high) return false;
  value = static_cast<int>(parsed);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    bool ok = hasValue;
    if (arg == "--cli" && hasValue) {
      options.cli = argv[++i];
    } else if (arg == "--stockfish" && hasValue) {
      options.stockfish = argv[++i];
    } else if (arg == "--games" && hasValue) {
      ok = parseInt(argv[++i], 1, 1000, options.games);
    } else if (arg == "--max-plies" && hasValue) {
      ok = parseInt(argv[++i], 1, 10000, options.maxPlies);
    } else if (arg == "--movetime" && hasValue) {
      ok = parseInt(argv[++i], 1, 60000, options.movetime);
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr,
                   "usage: referee --cli PATH [--stockfish PATH] [--games N] [--max-plies N] [--movetime MS]\n");
      return 2;
    }
  }
  if (options.cli.empty()) {
    std::fprintf(stderr, "referee: --cli PATH is required\n");
    return 2;
  }
  if (options.stockfish.empty()) options.stockfish = findStockfish();
  if (options.stockfish.empty()) {
    std::fprintf(stderr, "referee: stockfish not found (apt-get install stockfish, or pass --stockfish PATH)\n");
    return 1;
  }

  Child quirval, stockfish;
  if (!startChild({options.cli, "uci"}, quirval) || !startChild({options.stockfish}, stockfish)) {
    std::fprintf(stderr, "referee: cannot start the engines\n");
    return 1;
  }
  bool fault = false;
  for (Child* engine : {&quirval, &stockfish}) {
    send(*engine, "uci");
    if (waitFor(*engine, "uciok", 10000).empty()) fault = true;
  }
  send(stockfish, "setoption name Skill Level value 0");
  if (fault) {
    std::fprintf(stderr, "referee: an engine did not answer uci with uciok\n");
    stopChild(quirval);
    stopChild(stockfish);
    return 1;
  }

  double quirvalPoints = 0, stockfishPoints = 0;
  int scored = 0, unscored = 0;
  for (int game = 1; game <= options.games && !fault; ++game) {
    const bool quirvalWhite = game % 2 == 1;
    const std::array<std::string, 2> names = quirvalWhite ? std::array<std::string, 2>{"Quirval", "stockfish"}
                                                          : std::array<std::string, 2>{"stockfish", "Quirval"};
    const std::array<Child*, 2> engines =
        quirvalWhite ? std::array<Child*, 2>{&quirval, &stockfish} : std::array<Child*, 2>{&stockfish, &quirval};
    const GameResult result = playGame(options, engines, names);
    std::printf("game %d: %s (white) - %s (black): %s, %s, %d plies\n  %s\n", game, names[0].c_str(), names[1].c_str(),
                result.score.c_str(), result.reason.c_str(), result.plies, result.moves.c_str());
    std::fflush(stdout);
    fault = result.fault;
    if (result.score == "*") {
      ++unscored;
      continue;
    }
    ++scored;
    const double white = result.score == "1-0" ? 1 : result.score == "0-1" ? 0 : 0.5;
    (quirvalWhite ? quirvalPoints : stockfishPoints) += white;
    (quirvalWhite ? stockfishPoints : quirvalPoints) += 1 - white;
  }
  std::printf("total: Quirval %g, stockfish %g in %d scored games; %d unscored (unfinished or adjudicated)%s\n",
              quirvalPoints, stockfishPoints, scored, unscored, fault ? "; stopped on an engine fault" : "");
  stopChild(quirval);
  stopChild(stockfish);
  return fault ? 1 : 0;
}
