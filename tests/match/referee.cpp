// A referee for games between quirval-cli uci and another UCI engine (stockfish at its weakest).
// The referee holds the position itself: a second stockfish process, used only as a rules oracle
// (go perft 1 for the legal moves, d for the FEN and the checkers), says which moves are legal, and
// the referee counts repetitions itself. Every answer of both engines is checked against that
// position; each of Quirval's answers must also come after an info line whose pv is the move.
//
//   referee --cli PATH [--stockfish PATH] [--games N] [--max-plies N] [--movetime MS]
//           [--skill 0..20 | --elo N] [--fen FEN] [--first-move MOVE]
//
// Games alternate colours, Quirval white in the first, from the start or from FEN; in a game that
// stockfish opens, --first-move plays its first move for it. A game ends by
// checkmate or stalemate, by the game's draw on the fourth occurrence of a position, or unfinished
// at the ply cap. Underpromotions, and castlings that chess allows but the game's own stricter rule
// would not (the rook or b1/b8 attacked), are played like any move: Quirval must answer them. Exit
// status 0 when every game was played out cleanly, 1 on an engine fault (an illegal or malformed
// move, a refused position, a missing info line, a timeout, a crash), 2 on a usage error.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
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
  int skill = 0;    // stockfish's Skill Level, used when elo is 0
  int elo = 0;      // stockfish's UCI_Elo with UCI_LimitStrength; 0 for none
  std::string fen;  // the games' starting position; empty for the start of a game
  // The first move of a game that stockfish opens, played for it as a GUI would send it: a move that
  // does not depend on stockfish's version or strength (checked like any other); empty for none.
  std::string firstMove;
};

struct GameResult {
  std::string score;   // "1-0", "0-1", "1/2-1/2", or "*" when unscored
  std::string reason;  // checkmate, stalemate, ...
  bool fault = false;  // an engine misbehaved
  int plies = 0;
  std::string moves;  // UCI moves as played, with promotion letters
  int underpromotions = 0;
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

// The position the referee holds, asked of the rules oracle.
struct Position {
  std::vector<std::string> legal;  // UCI moves, promotions with their letter
  std::string fen;
  bool inCheck = false;
};

std::string positionCommand(const std::string& fen, const std::vector<std::string>& moves) {
  return (fen.empty() ? std::string("position startpos") : "position fen " + fen) +
         (moves.empty() ? std::string() : " moves " + joined(moves));
}

bool askOracle(Child& oracle, const std::string& fen, const std::vector<std::string>& moves, Position& position) {
  position = Position{};
  send(oracle, positionCommand(fen, moves));
  send(oracle, "go perft 1");
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
  std::string line;
  for (;;) {
    if (!readLine(oracle, line, deadline)) return false;
    if (line.rfind("Nodes searched", 0) == 0) break;
    const size_t colon = line.find(':');
    if (colon == 4 || colon == 5) position.legal.push_back(line.substr(0, colon));
  }
  send(oracle, "d");
  for (;;) {
    if (!readLine(oracle, line, deadline)) return false;
    if (line.rfind("Fen: ", 0) == 0) position.fen = line.substr(5);
    if (line.rfind("Checkers:", 0) == 0) {
      position.inCheck = words(line).size() > 1;
      return !position.fen.empty();
    }
  }
}

// The piece letter (FEN) on a square such as "e2" of a FEN's placement; ' ' when empty.
char pieceAt(const std::string& fen, const std::string& square) {
  const int file = square[0] - 'a', row = '8' - square[1];
  int r = 0, f = 0;
  for (const char c : fen) {
    if (c == ' ') break;
    if (c == '/') {
      ++r;
      f = 0;
    } else if (c >= '1' && c <= '8') {
      f += c - '0';
    } else {
      if (r == row && f == file) return c;
      ++f;
    }
  }
  return ' ';
}

// What the game's repetition draw compares: placement, side, castling, and the file of a pawn that has
// just advanced two squares (the game records it whether or not a capture en passant is possible).
std::string repetitionKey(const std::string& fen, const std::string& pawnFile) {
  const std::vector<std::string> fields = words(fen);
  if (fields.size() < 3) return fen;
  return fields[0] + " " + fields[1] + " " + fields[2] + " " + pawnFile;
}

// The engine's answer: every line up to bestmove, and the move (empty on timeout or end of output).
struct Answer {
  std::vector<std::string> lines;
  std::string move;
};

Answer askMove(Child& engine, const std::string& positionLine, int movetime) {
  Answer answer;
  send(engine, positionLine);
  send(engine, "go movetime " + std::to_string(movetime));
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(movetime + 10000);
  std::string line;
  while (readLine(engine, line, deadline)) {
    const std::vector<std::string> parts = words(line);
    if (!parts.empty() && parts[0] == "bestmove") {
      answer.move = parts.size() > 1 ? parts[1] : "(none)";
      return answer;
    }
    answer.lines.push_back(line);
  }
  return answer;
}

// Quirval's answer must follow an info line with depth 3, nodes, time and the move as its pv.
bool hasInfoLine(const Answer& answer) {
  for (const std::string& line : answer.lines) {
    const std::vector<std::string> parts = words(line);
    if (parts.size() < 2 || parts[0] != "info" || parts[1] != "depth") continue;
    bool depth = false, nodes = false, time = false, pv = false;
    for (size_t i = 1; i + 1 < parts.size(); ++i) {
      depth = depth || (parts[i] == "depth" && parts[i + 1] == "3");
      nodes = nodes || parts[i] == "nodes";
      time = time || parts[i] == "time";
      pv = pv || (parts[i] == "pv" && parts[i + 1] == answer.move);
    }
    if (depth && nodes && time && pv) return true;
  }
  return false;
}

// Plays one game; engines[0] plays white when the game starts with white to move.
GameResult playGame(const Options& options, Child& oracle, std::array<Child*, 2> engines,
                    const std::array<std::string, 2>& names) {
  GameResult result;
  std::vector<std::string> moves;
  for (Child* engine : engines) {
    send(*engine, "ucinewgame");
    send(*engine, "isready");
    if (waitFor(*engine, "readyok", 10000).empty()) {
      result = {"*", "an engine did not answer isready", true, 0, ""};
      return result;
    }
  }
  const std::vector<std::string> startFields = words(options.fen);
  const int firstSide = startFields.size() > 1 && startFields[1] == "b" ? 1 : 0;
  std::string pawnFile = startFields.size() > 3 && startFields[3] != "-" ? startFields[3].substr(0, 1) : "-";
  std::vector<std::string> seen;
  for (;;) {
    const int side = static_cast<int>((moves.size() + static_cast<size_t>(firstSide)) % 2);
    const std::string mover = names[side] + (side == 0 ? " (white)" : " (black)");
    Position position;
    if (!askOracle(oracle, options.fen, moves, position)) {
      result = {"*", "the rules oracle did not answer", true, 0, ""};
      break;
    }
    seen.push_back(repetitionKey(position.fen, pawnFile));
    if (position.legal.empty()) {
      result.score = !position.inCheck ? "1/2-1/2" : side == 0 ? "0-1" : "1-0";
      result.reason = position.inCheck ? "checkmate" : "stalemate";
      break;
    }
    if (std::count(seen.begin(), seen.end(), seen.back()) >= 4) {
      result.score = "1/2-1/2";
      result.reason = "draw by fourth repetition";
      break;
    }
    if (static_cast<int>(moves.size()) >= options.maxPlies) {
      result.score = "*";
      result.reason = "unfinished after " + std::to_string(options.maxPlies) + " plies";
      break;
    }
    const bool isQuirval = names[side] == "Quirval";
    const Answer answer = moves.empty() && !isQuirval && !options.firstMove.empty()
                              ? Answer{{}, options.firstMove}
                              : askMove(*engines[side], positionCommand(options.fen, moves), options.movetime);
    const std::string& move = answer.move;
    if (move.empty()) {
      result = {"*", mover + " gave no bestmove in time", true, 0, ""};
      break;
    }
    if (isQuirval && move == "0000") {
      // Every position the referee sends is legal in chess, so a refusal is a fault; its reason is shown.
      std::string why = "no reason given";
      for (const std::string& line : answer.lines) {
        if (line.find("no position until") != std::string::npos) why = line.substr(line.find("string ") + 7);
      }
      result = {"*", mover + " gave up a game that goes on: " + why, true, 0, ""};
      break;
    }
    if (std::find(position.legal.begin(), position.legal.end(), move) == position.legal.end()) {
      // The referee's legal moves spell a promotion with its letter; Quirval's must have its q.
      result = {side == 0 ? "0-1" : "1-0", mover + " played the illegal move " + move + " in " + position.fen, true, 0,
                ""};
      break;
    }
    if (isQuirval && !hasInfoLine(answer)) {
      result = {"*", mover + " answered " + move + " without an info line (depth 3, nodes, time, pv " + move + ")",
                true, 0, ""};
      break;
    }
    const char piece = pieceAt(position.fen, move.substr(0, 2));
    const bool pawnDouble = (piece == 'P' || piece == 'p') && std::abs(move[1] - move[3]) == 2;
    pawnFile = pawnDouble ? move.substr(0, 1) : "-";
    moves.push_back(move);
    if (move.size() == 5 && move[4] != 'q') ++result.underpromotions;
  }
  result.plies = static_cast<int>(moves.size());
  result.moves = joined(moves);
  return result;
}

bool parseInt(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < low || parsed > high) return false;
  value = static_cast<int>(parsed);
  return true;
}

// The Elo difference a score fraction in (0, 1) means.
double eloOf(double fraction) { return -400.0 * std::log10(1.0 / fraction - 1.0); }

// The score's Elo difference with a 95% interval (Wilson's, which stays sound at a score of 0 or 1:
// only the bound on the open side is then given).
void printEloEstimate(double points, int games) {
  const double n = games, p = points / n, z = 1.96;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  const double low = centre - half, high = centre + half;
  std::printf("Quirval scored %.1f%% in %d games: ", 100 * p, games);
  if (p <= 0) {
    std::printf("below %+.0f Elo against this opponent (95%%)\n", eloOf(high));
  } else if (p >= 1) {
    std::printf("above %+.0f Elo against this opponent (95%%)\n", eloOf(low));
  } else {
    std::printf("about %+.0f Elo against this opponent (95%%: %+.0f to %+.0f)\n", eloOf(p), eloOf(low), eloOf(high));
  }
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
    } else if (arg == "--skill" && hasValue) {
      ok = parseInt(argv[++i], 0, 20, options.skill);
    } else if (arg == "--elo" && hasValue) {
      ok = parseInt(argv[++i], 1, 4000, options.elo);
    } else if (arg == "--fen" && hasValue) {
      options.fen = argv[++i];
    } else if (arg == "--first-move" && hasValue) {
      options.firstMove = argv[++i];
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr,
                   "usage: referee --cli PATH [--stockfish PATH] [--games N] [--max-plies N] [--movetime MS]\n"
                   "               [--skill 0..20 | --elo N] [--fen FEN] [--first-move MOVE]\n");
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

  Child quirval, stockfish, oracle;
  if (!startChild({options.cli, "uci"}, quirval) || !startChild({options.stockfish}, stockfish) ||
      !startChild({options.stockfish}, oracle)) {
    std::fprintf(stderr, "referee: cannot start the engines\n");
    return 1;
  }
  bool fault = false;
  for (Child* engine : {&quirval, &stockfish, &oracle}) {
    send(*engine, "uci");
    if (waitFor(*engine, "uciok", 10000).empty()) fault = true;
  }
  if (options.elo > 0) {
    send(stockfish, "setoption name UCI_LimitStrength value true");
    send(stockfish, "setoption name UCI_Elo value " + std::to_string(options.elo));
  } else {
    send(stockfish, "setoption name Skill Level value " + std::to_string(options.skill));
  }
  if (fault) {
    std::fprintf(stderr, "referee: an engine did not answer uci with uciok\n");
    stopChild(quirval);
    stopChild(stockfish);
    stopChild(oracle);
    return 1;
  }

  double quirvalPoints = 0, stockfishPoints = 0;
  int scored = 0, unscored = 0, underpromotions = 0, wins = 0, draws = 0;
  for (int game = 1; game <= options.games && !fault; ++game) {
    const bool quirvalWhite = game % 2 == 1;
    const std::array<std::string, 2> names = quirvalWhite ? std::array<std::string, 2>{"Quirval", "stockfish"}
                                                          : std::array<std::string, 2>{"stockfish", "Quirval"};
    const std::array<Child*, 2> engines =
        quirvalWhite ? std::array<Child*, 2>{&quirval, &stockfish} : std::array<Child*, 2>{&stockfish, &quirval};
    const GameResult result = playGame(options, oracle, engines, names);
    underpromotions += result.underpromotions;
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
    const double quirvalGot = quirvalWhite ? white : 1 - white;
    wins += quirvalGot == 1 ? 1 : 0;
    draws += quirvalGot == 0.5 ? 1 : 0;
  }
  std::printf("Quirval: %d wins, %d draws, %d losses; underpromotions played: %d\n", wins, draws, scored - wins - draws,
              underpromotions);
  if (scored > 0) printEloEstimate(quirvalPoints, scored);
  std::printf("total: Quirval %g, stockfish %g in %d scored games; %d unscored (unfinished)%s\n", quirvalPoints,
              stockfishPoints, scored, unscored, fault ? "; stopped on an engine fault" : "");
  stopChild(quirval);
  stopChild(stockfish);
  stopChild(oracle);
  return fault ? 1 : 0;
}
