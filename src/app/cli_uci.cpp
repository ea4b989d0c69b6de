// The UCI loop: commands read a line at a time, answered synchronously (an analysis takes
// milliseconds), so no thread is needed; go infinite only holds its answer back until stop.
#include "app/cli_uci.h"

#include <iostream>
#include <vector>

#include "app/cli_common.h"
#include "core/fen.h"
#include "core/game_driver.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::vector<std::string_view> splitTokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// A token as it may appear in a message: cut short and without control bytes.
std::string shown(std::string_view token) {
  std::string text;
  for (const char c : token.substr(0, 16)) text += (c >= 0x20 && c <= 0x7E) ? c : '?';
  if (token.size() > 16) text += "...";
  return text;
}

void info(std::string& out, const std::string& message) { out += "info string " + message + "\n"; }

bool isPawnToLastRank(const Board& board, std::string_view move) {
  const PieceCode piece = board[moveFrom(move)];
  const int32_t row = rowOf(moveTo(move));
  return (piece == kWhitePawn && row == 0) || (piece == kBlackPawn && row == 7);
}

// Turns a UCI move into the game's four characters, with the game's turn started on ctx. The game
// always promotes to a queen: q (or no letter) is accepted on a pawn's move to the last rank.
std::string gameMoveOf(const GameContext& ctx, std::string_view token, MoveText& move) {
  if ((token.size() != 4 && token.size() != 5) || !isMoveText(token.substr(0, 4))) {
    return shown(token) + " is not a move (expected from-square and to-square such as e2e4, e7e8q)";
  }
  move.assign(token.substr(0, 4));
  if (token.size() == 4) return {};
  const char letter = token[4];
  if (letter != 'q' && letter != 'r' && letter != 'b' && letter != 'n') {
    return shown(token) + " is not a move (a promotion letter is q)";
  }
  if (!isPawnToLastRank(ctx.board, move)) return shown(token) + " is not a pawn's move to the last rank";
  if (letter != 'q') return shown(token) + " is an underpromotion; in this game a pawn always becomes a queen";
  return {};
}

// Builds the position of a position command on a fresh game; the session's game is replaced only
// when the whole command is good.
std::string setPosition(UciSession& session, std::span<const std::string_view> args) {
  GameContext ctx;
  initGameContext(ctx);
  startNewGame(ctx);
  size_t next = 1;
  if (args.empty()) return "position needs startpos or fen";
  if (args[0] == "fen") {
    std::string fen;
    while (next < args.size() && args[next] != "moves") {
      if (!fen.empty()) fen += ' ';
      fen.append(args[next]);
      ++next;
    }
    FenPosition position;
    if (std::string error = parseFen(fen, position); !error.empty()) return "bad FEN: " + error;
    startGameFromPosition(ctx, position);
  } else if (args[0] != "startpos") {
    return "position needs startpos or fen, not " + shown(args[0]);
  }
  if (next < args.size()) {
    if (args[next] != "moves") return "position: expected moves, not " + shown(args[next]);
    ++next;
  }
  for (size_t i = next; i < args.size(); ++i) {
    beginTurn(ctx);
    const std::string where = "move " + std::to_string(i - next + 1) + " ";
    MoveText move;
    if (std::string error = gameMoveOf(ctx, args[i], move); !error.empty()) return where + error;
    const GameStatus status = statusOf(ctx);
    if (isGameOver(status))
      return where + shown(args[i]) + " comes after the end of the game (" + statusName(status) + ")";
    takeTurnCopies(ctx);
    if (!playTurnMove(ctx, move)) return where + shown(args[i]) + " is not legal here";
  }
  beginTurn(ctx);
  session.game = std::move(ctx);
  return {};
}

// The computer's move in the session's position, in UCI form; 0000 when the game is over.
std::string bestMoveOf(const UciSession& session) {
  if (isGameOver(statusOf(session.game))) return "0000";
  // The analysis uses the board as scratch; the session's game stays as the position command left it.
  GameContext scratch = session.game;
  analyseTurn(scratch);
  std::string move = scratch.chosenMove;
  if (isPawnToLastRank(scratch.savedBoard, move)) move += 'q';
  releaseTurnAnalysis(scratch);
  return move;
}

bool isCommand(std::string_view token) {
  static constexpr std::string_view kCommands[] = {
      "uci", "debug", "isready", "setoption", "register", "ucinewgame", "position", "go", "stop", "ponderhit", "quit"};
  for (const std::string_view command : kCommands) {
    if (token == command) return true;
  }
  return false;
}

}  // namespace

void initUciSession(UciSession& session) {
  initGameContext(session.game);
  startNewGame(session.game);
  beginTurn(session.game);
  session.waitingForStop = false;
  session.heldBestMove.clear();
}

bool handleUciLine(UciSession& session, std::string_view line, std::string& out) {
  const std::vector<std::string_view> tokens = splitTokens(line);
  // As UCI asks, unknown words before a command are skipped and the rest of the line is read.
  size_t first = 0;
  while (first < tokens.size() && !isCommand(tokens[first])) ++first;
  if (first == tokens.size()) return true;
  const std::string_view command = tokens[first];
  const std::span<const std::string_view> args = std::span(tokens).subspan(first + 1);

  if (command == "quit") return false;
  if (command == "uci") {
    out += "id name QUIRVAL 0.2\nid author the Quirval developers\nuciok\n";
  } else if (command == "isready") {
    out += "readyok\n";
  } else if (command == "ucinewgame") {
    if (!session.waitingForStop) initUciSession(session);
  } else if (command == "position") {
    if (std::string error = setPosition(session, args); !error.empty()) info(out, error + "; position unchanged");
  } else if (command == "go") {
    if (session.waitingForStop) {
      info(out, "go ignored: still waiting for stop");
      return true;
    }
    const std::string move = bestMoveOf(session);
    bool wait = false;
    for (const std::string_view arg : args) wait = wait || arg == "infinite" || arg == "ponder";
    if (wait) {
      session.waitingForStop = true;
      session.heldBestMove = move;
    } else {
      out += "bestmove " + move + "\n";
    }
  } else if (command == "stop" || command == "ponderhit") {
    if (session.waitingForStop) {
      out += "bestmove " + session.heldBestMove + "\n";
      session.waitingForStop = false;
      session.heldBestMove.clear();
    }
  }
  // debug, setoption and register: nothing to set.
  return true;
}

int runUciLoop(std::istream& in, std::ostream& out) {
  UciSession session;
  initUciSession(session);
  std::streambuf* input = in.rdbuf();
  std::string line, answer;
  for (;;) {
    line.clear();
    bool tooLong = false, ended = false;
    for (;;) {
      const int c = input->sbumpc();
      if (c == std::char_traits<char>::eof()) {
        ended = true;
        break;
      }
      if (c == '\n') break;
      if (line.size() < kMaxUciLineLength) {
        line += static_cast<char>(c);
      } else {
        tooLong = true;  // the rest of the line is read and dropped
      }
    }
    if (ended && line.empty() && !tooLong) return 0;
    answer.clear();
    bool goOn = true;
    if (tooLong) {
      info(answer, "line longer than " + std::to_string(kMaxUciLineLength) + " characters ignored");
    } else {
      goOn = handleUciLine(session, line, answer);
    }
    for (size_t start = 0; start < answer.size();) {
      const size_t end = answer.find('\n', start) + 1;
      out.write(answer.data() + start, static_cast<std::streamsize>(end - start));
      out.flush();
      start = end;
    }
    if (!goOn || ended) return 0;
  }
}

int runUci(std::span<const std::string_view> args) {
  if (!args.empty()) return fail("uci takes no arguments");
  std::ios::sync_with_stdio(false);
  return runUciLoop(std::cin, std::cout);
}
