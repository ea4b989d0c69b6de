// The UCI loop: commands read a line at a time, answered synchronously (an analysis takes
// milliseconds), so no thread is needed; go infinite and go ponder only hold their answer back
// until stop or ponderhit.
#include "app/cli/uci.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "app/cli/common.h"
#include "choice/opening_book.h"
#include "choice/selection.h"
#include "game/game_driver.h"
#include "quirval_version.h"
#include "rules/fen.h"
#include "rules/position.h"

namespace {

// What the engine keeps between commands: the position set by the last position command (its turn
// started), or none when that command was refused; and the answer held back by go infinite or go
// ponder until stop or ponderhit.
struct UciSession {
  GameContext game;
  bool hasPosition = true;
  bool waitingForStop = false;
  std::string heldAnswer;
  int32_t multiPv = 1;  // the MultiPV option: how many moves a go answer names
};

// The blanks between a UCI line's words.
constexpr std::string_view kBlanks = " \t\r\n\v\f";

void info(std::string& out, const std::string& message) { out += "info string " + message + "\n"; }

// Builds the position of a position command on a fresh game. Returns what is wrong, or an empty
// string with the game in ctx and notes (one message each) for what was read leniently.
std::string buildPosition(std::span<const std::string_view> args, GameContext& ctx, std::vector<std::string>& notes) {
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
    if (!position.droppedCastling.empty()) notes.push_back(position.droppedCastling);
    startGameFromPosition(ctx, position);
  } else if (args[0] != "startpos") {
    return "position needs startpos or fen, not " + quotedOutsideText(args[0]);
  }
  if (next < args.size()) {
    if (args[next] != "moves") return "position: expected moves, not " + quotedOutsideText(args[next]);
    ++next;
  }
  // A GUI's game goes on after a fourth occurrence, as chess has it.
  return playMovesFrom(ctx, args.subspan(next), FourthOccurrence::playsOn);
}

// The position command: the session takes the position built, or has none when it is refused.
void setPosition(UciSession& session, std::span<const std::string_view> args, std::string& out) {
  GameContext ctx;
  std::vector<std::string> notes;
  if (std::string error = buildPosition(args, ctx, notes); !error.empty()) {
    // Never answer from an older position: the GUI is no longer in it.
    info(out, error + "; no position until the next good position command");
    session.hasPosition = false;
    return;
  }
  for (const std::string& note : notes) info(out, note);
  session.game = std::move(ctx);
  session.hasPosition = true;
}

// Whether token is one of go's own words, which end a searchmoves list.
bool isGoKeyword(std::string_view token) {
  static constexpr std::string_view kKeywords[] = {"searchmoves", "ponder", "wtime", "btime", "winc",     "binc",
                                                   "movestogo",   "depth",  "nodes", "mate",  "movetime", "infinite"};
  for (const std::string_view keyword : kKeywords) {
    if (token == keyword) return true;
  }
  return false;
}

// The legal moves of the turn that searchmoves names, in the legal list's order; a move that is not
// legal here is said so and left out.
MoveList searchMovesOf(const GameContext& game, std::span<const std::string_view> wanted, std::string& out) {
  MoveList named;
  for (const std::string_view move : wanted) {
    if (checkOutsideMove(game, move).kind == OutsideMove::gamesOwn) {
      named.append(move.substr(0, 4));
    } else {
      info(out, "searchmoves " + quotedOutsideText(move) + " left out: not a move this engine can play here");
    }
  }
  MoveList searched;
  for (int32_t k = 1; k <= moveCount(game.legalMoves); ++k) {
    const std::string_view move = moveAt(game.legalMoves, k);
    if (listContains(named, move)) searched.append(move);
  }
  return searched;
}

// The moves an answer names, at most count of them: the move the analysis of game plays, then the
// other candidates in the selection rule's order.
std::vector<MoveText> rankedMoves(const GameContext& game, int32_t count) {
  std::vector<MoveText> moves{game.chosenMove};
  for (const int32_t i : candidatesByScore(game.analysis.choice)) {
    if (static_cast<int32_t>(moves.size()) >= count) break;
    const std::string_view move = moveAt(game.rootMoves, i);
    if (move != game.chosenMove) moves.emplace_back(move);
  }
  return moves;
}

// Whether move, legal at the turn begun on game, checkmates. The move is replayed on a copy of the
// position because the analysis cannot tell: its candidate tree leaves the opponent's en passant
// replies out, so a check that only en passant answers would look like mate there.
bool givesMate(const GameContext& game, std::string_view move) {
  Position position = positionOf(game);
  playPositionMove(position, move);
  const TurnRules rules = turnRulesOf(position);
  return rules.inCheck && rules.legalMoves.empty();
}

// move as UCI writes it: a pawn reaching the last rank carries the q of the queen it becomes.
std::string uciMoveOf(const GameContext& game, std::string_view move) {
  return std::string(move) + (isPromotion(game.board, move) ? "q" : "");
}

// The info lines (one per move that MultiPV asks for) and the bestmove of a go in the session's
// position; searchMoves, when not empty, is the searchmoves list.
void answerGo(const UciSession& session, std::span<const std::string_view> searchMoves, std::string& out) {
  if (!session.hasPosition) {
    info(out, "no position: the last position command was refused");
    out += "bestmove 0000\n";
    return;
  }
  const GameStatus status = statusUnder(session.game, FourthOccurrence::playsOn);
  if (isGameOver(status)) {
    info(out, std::string("no move: the game is over (") + statusName(status) + ")");
    out += "bestmove 0000\n";
    return;
  }
  // searchmoves narrows the legal list the analysis reads; the session's game stays as the position
  // command left it.
  GameContext scratch = session.game;
  BookUse book = BookUse::consult;
  if (!searchMoves.empty()) {
    MoveList searched = searchMovesOf(session.game, searchMoves, out);
    if (searched.empty()) {
      info(out, "searchmoves names no legal move; every legal move considered");
    } else {
      // The opening book's move stands only when it is among those named; otherwise the analysis
      // chooses among them alone.
      if (!listContains(searched, bookMoveOf(scratch))) book = BookUse::skip;
      scratch.legalMoves = std::move(searched);
    }
  }
  const auto start = std::chrono::steady_clock::now();
  analyseTurn(scratch, book);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  const long long milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  // The positions the analysis built: every candidate and every reply to it.
  const CandidateTree& tree = scratch.analysis.tree;
  long long nodes = tree.candidateCount;
  for (int32_t i = 1; i <= tree.candidateCount; ++i) nodes += replyCountOf(tree, i);
  const std::vector<MoveText> moves = rankedMoves(scratch, session.multiPv);
  releaseTurnAnalysis(scratch);

  // The analysis scores features, not material: no centipawn score is claimed.
  std::string numbers = " nodes " + std::to_string(nodes) + " time " + std::to_string(milliseconds);
  if (milliseconds > 0) numbers += " nps " + std::to_string(nodes * 1000 / milliseconds);
  for (size_t k = 0; k < moves.size(); ++k) {
    out += "info";
    if (session.multiPv > 1) out += " multipv " + std::to_string(k + 1);
    out += " depth 3";
    if (givesMate(session.game, moves[k])) out += " score mate 1";
    out += numbers + " pv " + uciMoveOf(session.game, moves[k]) + "\n";
  }
  out += "bestmove " + uciMoveOf(session.game, moves[0]) + "\n";
}

// The go command: answered at once, or held back until stop or ponderhit under infinite or ponder.
void go(UciSession& session, std::span<const std::string_view> args, std::string& out) {
  if (session.waitingForStop) {
    info(out, "go ignored: still waiting for stop");
    return;
  }
  bool wait = false;
  std::span<const std::string_view> searchMoves;
  for (size_t i = 0; i < args.size(); ++i) {
    wait = wait || args[i] == "infinite" || args[i] == "ponder";
    if (args[i] != "searchmoves") continue;
    size_t end = i + 1;
    while (end < args.size() && !isGoKeyword(args[end])) ++end;
    searchMoves = args.subspan(i + 1, end - i - 1);
    i = end - 1;
  }
  std::string answer;
  answerGo(session, searchMoves, answer);
  if (wait) {
    session.waitingForStop = true;
    session.heldAnswer = std::move(answer);
  } else {
    out += answer;
  }
}

// The one option: how many moves a go answer names.
constexpr std::string_view kMultiPvName = "MultiPV";
constexpr int32_t kMaxMultiPv = 500;
constexpr size_t kMultiPvDigits = 3;

// Whether two option names are the same: UCI's names are not case-sensitive.
bool sameOptionName(std::string_view a, std::string_view b) { return lowerCaseAscii(a) == lowerCaseAscii(b); }

// The words of args from first up to (not including) the word stop, joined by single spaces.
std::string wordsUntil(std::span<const std::string_view> args, size_t first, std::string_view stop) {
  std::string words;
  for (size_t i = first; i < args.size() && args[i] != stop; ++i) {
    if (!words.empty()) words += ' ';
    words.append(args[i]);
  }
  return words;
}

// setoption name NAME [value VALUE]: MultiPV takes a whole number from 1 to kMaxMultiPv; a bad value is
// said so and changes nothing. Other names are not options of this engine and are ignored, as GUIs
// send some (Hash, Ponder) to every engine.
void setOption(UciSession& session, std::span<const std::string_view> args, std::string& out) {
  if (args.empty() || args[0] != "name") return;
  const std::string name = wordsUntil(args, 1, "value");
  if (!sameOptionName(name, kMultiPvName)) return;
  size_t valueAt = 1;
  while (valueAt < args.size() && args[valueAt] != "value") ++valueAt;
  const std::string value = wordsUntil(args, valueAt + 1, "");  // every word after value
  int32_t count = 0;
  if (!parseWholeNumber(value, kMultiPvDigits, LeadingZeros::allowed, kMaxMultiPv, count) || count < 1) {
    info(out, "setoption: MultiPV value " + quotedOutsideText(value) + " is not a whole number from 1 to " +
                  std::to_string(kMaxMultiPv) + "; it stays " + std::to_string(session.multiPv));
    return;
  }
  session.multiPv = count;
}

// True when token is one of the UCI commands this engine reads.
bool isCommand(std::string_view token) {
  static constexpr std::string_view kCommands[] = {
      "uci", "debug", "isready", "setoption", "register", "ucinewgame", "position", "go", "stop", "ponderhit", "quit"};
  for (const std::string_view command : kCommands) {
    if (token == command) return true;
  }
  return false;
}

// Where a line's command stands: as UCI asks, unknown words before it are skipped. tokens.size()
// when the line has none.
size_t commandIndexOf(std::span<const std::string_view> tokens) {
  size_t first = 0;
  while (first < tokens.size() && !isCommand(tokens[first])) ++first;
  return first;
}

// A line too long to read whole is not carried out. Unless its command was read and is not position,
// the GUI may now be in a position that was not read, so there is none until the next good one.
void dropOverlongLine(UciSession& session, std::string_view start, std::string& out) {
  const std::string message = "line longer than " + std::to_string(kMaxUciLineLength) + " characters ignored";
  std::vector<std::string_view> tokens = splitWords(start, kBlanks);
  // Unless the part kept ends with a blank, its last word was cut there and is not read.
  if (!tokens.empty() && kBlanks.find(start.back()) == std::string_view::npos) tokens.pop_back();
  const size_t first = commandIndexOf(tokens);
  if (first == tokens.size() || tokens[first] == "position") {
    info(out, message + "; no position until the next good position command");
    session.hasPosition = false;
    return;
  }
  info(out, message);
}

// What reading one line of input gave.
struct LineRead {
  bool tooLong = false;  // the line was longer than kMaxUciLineLength: only its start was kept
  bool ended = false;    // the input ended before a newline
  bool failed = false;   // the input could not be read: error is the reason (errno, 0 when unknown)
  int error = 0;
};

// Reads one line of in, without its newline, into line: at most kMaxUciLineLength bytes of it, the
// rest read and dropped. The stream's get() turns a failing read into its bad state, so that a
// directory or a closed descriptor ends the input instead of the program.
LineRead readLine(std::istream& in, std::string& line) {
  line.clear();
  LineRead read;
  for (;;) {
    errno = 0;
    const int c = in.get();
    if (c == std::char_traits<char>::eof()) {
      read.ended = true;
      read.failed = in.bad();
      read.error = read.failed ? errno : 0;
      return read;
    }
    if (c == '\n') return read;
    if (line.size() < kMaxUciLineLength) {
      line += static_cast<char>(c);
    } else {
      read.tooLong = true;
    }
  }
}

// The start position, nothing held back.
void initUciSession(UciSession& session) {
  initGameContext(session.game);
  startNewGame(session.game);
  beginTurn(session.game);
  session.hasPosition = true;
  session.waitingForStop = false;
  session.heldAnswer.clear();
}

// Handles one command line, appending the answer lines (each ending in '\n') to out. Returns false
// when the line is quit.
bool handleUciLine(UciSession& session, std::string_view line, std::string& out) {
  const std::vector<std::string_view> tokens = splitWords(line, kBlanks);
  const size_t first = commandIndexOf(tokens);
  if (first == tokens.size()) return true;
  const std::string_view command = tokens[first];
  const std::span<const std::string_view> args = std::span(tokens).subspan(first + 1);

  if (command == "quit") return false;
  if (command == "uci") {
    out += "id name QUIRVAL " QUIRVAL_VERSION "\nid author the Quirval developers\n";
    out += "option name " + std::string(kMultiPvName) + " type spin default 1 min 1 max " +
           std::to_string(kMaxMultiPv) + "\nuciok\n";
  } else if (command == "isready") {
    out += "readyok\n";
  } else if (command == "ucinewgame") {
    // The start position, unless the last position command was refused: that lasts until a good one.
    if (!session.waitingForStop && session.hasPosition) initUciSession(session);
  } else if (command == "setoption") {
    setOption(session, args, out);
  } else if (command == "position") {
    setPosition(session, args, out);
  } else if (command == "go") {
    go(session, args, out);
  } else if (command == "stop" || command == "ponderhit") {
    if (session.waitingForStop) {
      out += session.heldAnswer;
      session.waitingForStop = false;
      session.heldAnswer.clear();
    }
  }
  // debug and register: nothing to set.
  return true;
}

}  // namespace

UciLoopEnd runUciLoop(std::istream& in, std::ostream& out) {
  UciSession session;
  initUciSession(session);
  std::string line, answer;
  for (;;) {
    const LineRead read = readLine(in, line);
    // A read that fails is the end of the input; what came before the failure is not a whole line.
    if (read.failed) return {UciLoopEnd::Reason::inputFailed, read.error};
    if (read.ended && line.empty() && !read.tooLong) return {UciLoopEnd::Reason::endOfInput, 0};
    answer.clear();
    bool goOn = true;
    if (read.tooLong) {
      dropOverlongLine(session, line, answer);
    } else {
      goOn = handleUciLine(session, line, answer);
    }
    for (size_t start = 0; start < answer.size();) {
      const size_t end = answer.find('\n', start) + 1;
      errno = 0;
      out.write(answer.data() + start, static_cast<std::streamsize>(end - start));
      out.flush();
      if (!out) return {UciLoopEnd::Reason::outputFailed, errno};
      start = end;
    }
    if (!goOn) return {UciLoopEnd::Reason::quit, 0};
    if (read.ended) return {UciLoopEnd::Reason::endOfInput, 0};
  }
}

int runUci(std::span<const std::string_view> args) {
  if (!args.empty()) return fail("uci takes no arguments");
  std::ios::sync_with_stdio(false);
  const UciLoopEnd end = runUciLoop(std::cin, std::cout);
  if (end.reason == UciLoopEnd::Reason::inputFailed) {
    std::fprintf(stderr, "quirval-cli: cannot read standard input%s%s\n", end.error != 0 ? ": " : "",
                 end.error != 0 ? std::strerror(end.error) : "");
    return kExitFailed;
  }
  if (end.reason == UciLoopEnd::Reason::outputFailed) {
    reportWriteFailure(end.error);
    return kExitFailed;
  }
  return kExitOk;
}
