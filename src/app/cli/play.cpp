// quirval-cli play: moves and words typed a line at a time, the computer's answers, the board after
// each half-move. The turns go through the game driver in the order the window's loop keeps.
#include "app/cli/play.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/cli/common.h"
#include "app/cli/pgn.h"
#include "app/cli/play_board.h"
#include "app/cli/play_input.h"
#include "app/cli/play_terminal.h"
#include "chess/game_context.h"
#include "game/auto_pace.h"
#include "game/game_driver.h"
#include "game/game_record.h"
#include "game/pgn.h"
#include "game/players.h"
#include "quirval_version.h"
#include "rules/move_reader.h"
#include "rules/move_words.h"
#include "rules/san.h"

namespace {

constexpr const char* kIntro = "Quirval " QUIRVAL_VERSION ". Type a move such as e2e4 or Nf3, or help.";

constexpr const char* kHelp =
    "Type a move as e2e4, e2-e4 or in SAN (Nf3, exd5, O-O, e8=Q), or one of these words:\n"
    "  help       this list\n"
    "  board      the board (in words with --plain)\n"
    "  moves      the game so far in SAN\n"
    "  legal      the legal moves in SAN\n"
    "  new        a new game, you play white\n"
    "  new black  a new game, you play black\n"
    "  auto       Quirval plays both sides until you type a line or press Ctrl-C\n"
    "  pgn        the game so far in PGN\n"
    "  quit       the end (so is the end of input, Ctrl-D)\n";

constexpr const char* kEndPrompt = "Type new, new black, auto, pgn or quit:";

// How a game or a turn goes on.
enum class Next { playOn, newGame, quit, endOfInput, interrupt, writeFailed };

// The words a player may type instead of a move.
enum class Word { none, help, board, moves, legal, newAsWhite, newAsBlack, autoPlay, pgn, quit };

struct PlaySession {
  GameContext game;
  Terminal terminal;
  LineReader input;
  bool showBoard = true;
  bool hasCarriedLine = false;  // a line typed during automatic play, read at the person's turn
  std::string carriedLine;
};

// A half-move as it is announced once played.
struct HalfMove {
  std::string san;    // with its number: "1. e4", "1... e5"
  std::string words;  // "pawn e7 to e5"
  bool byComputer = false;
  int32_t side = 0;
};

const char* sideNameOf(GameMode mode) { return mode == humanBlack ? "black" : "white"; }

// The word a line is, in any case and spacing; none for anything else.
Word wordOf(std::string_view line) {
  std::string words;
  for (const std::string_view word : splitWords(line, " \t")) {
    if (!words.empty()) words += ' ';
    words += lowerCaseAscii(word);
  }
  static constexpr std::pair<std::string_view, Word> kWords[] = {{"help", Word::help},
                                                                 {"board", Word::board},
                                                                 {"moves", Word::moves},
                                                                 {"legal", Word::legal},
                                                                 {"new", Word::newAsWhite},
                                                                 {"new white", Word::newAsWhite},
                                                                 {"new black", Word::newAsBlack},
                                                                 {"auto", Word::autoPlay},
                                                                 {"pgn", Word::pgn},
                                                                 {"quit", Word::quit},
                                                                 {"exit", Word::quit}};
  for (const auto& [text, word] : kWords) {
    if (words == text) return word;
  }
  return Word::none;
}

bool say(PlaySession& s, std::string_view line) { return writeLine(s.terminal, line); }

// The board after the last move: drawn, or in words with --plain.
bool showBoardNow(PlaySession& s) {
  const GameContext& ctx = s.game;
  if (s.terminal.plain) return say(s, boardInWords(ctx.board));
  if (!wipeBoard(s.terminal)) return false;
  const bool moved = ctx.plyCount > 0;
  const BoardLook look{s.terminal.unicode, s.terminal.live};
  return writeBoard(s.terminal,
                    boardLines(ctx.board, ctx.boardFlipped, look, moved ? ctx.lastFrom : -1, moved ? ctx.lastTo : -1));
}

// The game so far in SAN, numbered: "1. e4 e5 2. Nf3".
std::string movesInSan(const GameContext& ctx) {
  std::vector<std::string> san;
  sanOfGame(ctx, san);
  std::string line;
  for (const std::string& token : numberedMoves(san)) {
    if (!line.empty()) line += ' ';
    line += token;
  }
  return line;
}

// The legal moves of the turn in SAN, in the game's order.
std::string legalInSan(const GameContext& ctx) {
  const Position position = positionOf(ctx);
  std::string line;
  for (int32_t k = 1; k <= moveCount(ctx.legalMoves); ++k) {
    if (k > 1) line += ' ';
    line += sanOf(position, ctx.legalMoves, moveAt(ctx.legalMoves, k));
  }
  return line;
}

// The PGN, its sides named by who played them.
bool showPgn(PlaySession& s, bool gameOver) {
  PgnTags tags;
  tags.date = todaysPgnDate();
  nameSides(tags, sidesOfPeople(s.game, gameOver));
  std::string pgn;
  if (!pgnOfGame(s.game, tags, pgn)) return say(s, "The game's moves could not be written in SAN.");
  return writeLines(s.terminal, pgn);
}

// Carries out a word that only shows something (help, board, moves, legal, pgn).
bool showWord(PlaySession& s, Word word, bool gameOver) {
  const GameContext& ctx = s.game;
  switch (word) {
    case Word::help: return writeLines(s.terminal, kHelp);
    case Word::board: return showBoardNow(s);
    case Word::moves: return say(s, ctx.moveHistory.empty() ? "No moves yet." : "Moves: " + movesInSan(ctx));
    case Word::legal:
      if (gameOver) return say(s, "No legal moves: the game is over.");
      return say(s, "Legal moves: " + legalInSan(ctx));
    case Word::pgn: return showPgn(s, gameOver);
    default: return true;
  }
}

// The start of a game: who plays what, and the board.
bool announceGame(PlaySession& s) {
  const GameMode mode = s.game.gameMode;
  std::string line = "New game: ";
  if (mode == autoPlay) {
    line += "Quirval plays both sides; type a line or press Ctrl-C to stop.";
  } else {
    line += std::string("you play ") + sideNameOf(mode) + ", Quirval plays " +
            sideNameOf(mode == humanWhite ? humanBlack : humanWhite) + ".";
  }
  if (s.showBoard && !wipeBoard(s.terminal)) return false;
  if (!say(s, line)) return false;
  return !s.showBoard || showBoardNow(s);
}

// The half-move about to be played, as it will be announced.
HalfMove halfMoveOf(const GameContext& ctx, std::string_view move, bool byComputer) {
  const Position position = positionOf(ctx);
  HalfMove halfMove;
  halfMove.san = std::to_string(ctx.plyCount / 2 + 1) + (ctx.sideToMove == 0 ? ". " : "... ") +
                 sanOf(position, ctx.legalMoves, move);
  halfMove.words = moveInWords(position, move);
  halfMove.byComputer = byComputer;
  halfMove.side = ctx.sideToMove;
  return halfMove;
}

// After a half-move: the move in SAN and in words, the status when there is one, and the board.
bool announceHalfMove(PlaySession& s, const HalfMove& halfMove, GameStatus status) {
  if (s.showBoard && !wipeBoard(s.terminal)) return false;
  std::string line =
      halfMove.san + (halfMove.byComputer ? " Quirval (" : " You (") + sideName(halfMove.side) + "): " + halfMove.words;
  if (status == GameStatus::check || status == GameStatus::checkmate) line += std::string(", ") + statusName(status);
  if (!say(s, line + ".")) return false;
  if (status != GameStatus::play) {
    std::string words = std::string(statusWords(status)) + dashOf(s.terminal) + statusInEnglish(status);
    if (isGameOver(status)) words += std::string(", ") + resultInEnglish(status, s.game.sideToMove);
    if (!say(s, words)) return false;
  }
  return !s.showBoard || showBoardNow(s);
}

// The next line: the one typed during automatic play, if any, else one prompted for and waited for.
// playOn with the line read; otherwise how the session ends.
Next readTypedLine(PlaySession& s, std::string_view prompt, std::string& line) {
  if (s.hasCarriedLine) {
    s.hasCarriedLine = false;
    line.swap(s.carriedLine);
    return Next::playOn;
  }
  for (;;) {
    if (!writePrompt(s.terminal, prompt)) return Next::writeFailed;
    switch (waitForLine(s.input, -1, line)) {
      case InputEvent::line: noteTypedLine(s.terminal, line); return Next::playOn;
      case InputEvent::overlongLine:
        s.terminal.promptWidth = 0;
        s.terminal.boardOnScreen = false;  // rows of unknown number since
        if (!say(s, "A line longer than " + std::to_string(kMaxTypedLineLength) + " characters was ignored.")) {
          return Next::writeFailed;
        }
        continue;
      case InputEvent::interrupt: return endPromptLine(s.terminal, true) ? Next::interrupt : Next::writeFailed;
      case InputEvent::end:
      case InputEvent::timeout: return endPromptLine(s.terminal, false) ? Next::endOfInput : Next::writeFailed;
    }
  }
}

// A new game as the word asks: the person as white or black, or the computer on both sides.
Next newGameFor(PlaySession& s, Word word) {
  s.game.gameMode = word == Word::newAsBlack ? humanBlack : word == Word::autoPlay ? autoPlay : humanWhite;
  return Next::newGame;
}

// What a line typed at the person's turn does. playOn with move set: that move is played; playOn
// with move empty: the computer takes the turn (auto); stayed: nothing changed, prompt again.
Next takeTurnLine(PlaySession& s, std::string_view line, MoveText& move, bool& stayed) {
  GameContext& ctx = s.game;
  stayed = false;
  const Word word = wordOf(line);
  switch (word) {
    case Word::newAsWhite:
    case Word::newAsBlack: return newGameFor(s, word);
    case Word::autoPlay: ctx.gameMode = autoPlay; return Next::playOn;
    case Word::quit: return Next::quit;
    case Word::none: break;
    default: stayed = true; return showWord(s, word, false) ? Next::playOn : Next::writeFailed;
  }
  stayed = true;
  if (splitWords(line, " \t").empty()) return Next::playOn;
  const ReadMove read = readMove(positionOf(ctx), ctx.legalMoves, line);
  if (read.reading != MoveReading::legal) {
    std::string reason = read.reason;
    if (read.reading == MoveReading::notUnderstood) reason += " Type help for the words.";
    return say(s, quotedOutsideText(line) + ": " + reason) ? Next::playOn : Next::writeFailed;
  }
  stayed = false;
  move = read.move;
  return Next::playOn;
}

// The person's turn: lines until one is a move, or a word that changes the game.
Next personTurn(PlaySession& s, MoveText& move) {
  const std::string prompt = std::string("Your move (") + sideName(s.game.sideToMove) + "):";
  std::string line;
  for (;;) {
    if (const Next read = readTypedLine(s, prompt, line); read != Next::playOn) return read;
    bool stayed = false;
    const Next next = takeTurnLine(s, line, move, stayed);
    if (next != Next::playOn || !stayed) return next;
  }
}

// Automatic play shows each move for the window's quarter second; a typed line or Ctrl-C meanwhile
// hands the side to move to the person, the line then read at that turn.
Next paceAutomaticPlay(PlaySession& s) {
  GameContext& ctx = s.game;
  std::string line;
  const InputEvent event = waitForLine(s.input, kAutoMoveShowMs, line);
  if (event == InputEvent::timeout || event == InputEvent::end) return Next::playOn;
  if (event == InputEvent::interrupt && !endPromptLine(s.terminal, true)) return Next::writeFailed;
  if (event == InputEvent::line) {
    s.hasCarriedLine = true;
    s.carriedLine = line;
    noteTypedLine(s.terminal, line);
  }
  if (event == InputEvent::overlongLine) s.terminal.boardOnScreen = false;
  const bool flipped = ctx.sideToMove == 1;
  const bool turned = flipped != ctx.boardFlipped;
  ctx.gameMode = flipped ? humanBlack : humanWhite;
  ctx.boardFlipped = flipped;
  if (s.showBoard && !wipeBoard(s.terminal)) return Next::writeFailed;
  if (!say(s, std::string("Automatic play stopped: you play ") + sideName(ctx.sideToMove) + ".")) {
    return Next::writeFailed;
  }
  if (s.showBoard && (turned || s.terminal.live) && !showBoardNow(s)) return Next::writeFailed;
  return Next::playOn;
}

bool sayResult(PlaySession& s, GameStatus status) {
  return say(s, std::string("Result: ") + pgnResultOf(status, s.game.sideToMove));
}

// After a game: the result, then lines until a new game or the end. A board redrawn in place wipes
// the result below it, so the result follows it again.
Next endOfGame(PlaySession& s, GameStatus status) {
  if (!sayResult(s, status)) return Next::writeFailed;
  std::string line;
  for (;;) {
    if (const Next read = readTypedLine(s, kEndPrompt, line); read != Next::playOn) return read;
    const Word word = wordOf(line);
    bool said = true;
    switch (word) {
      case Word::newAsWhite:
      case Word::newAsBlack:
      case Word::autoPlay: return newGameFor(s, word);
      case Word::quit: return Next::quit;
      case Word::board: {
        const bool resultWiped = boardWipeable(s.terminal);
        said = showBoardNow(s) && (!resultWiped || sayResult(s, status));
        break;
      }
      case Word::none:
        if (!splitWords(line, " \t").empty()) said = say(s, quotedOutsideText(line) + ": The game is over.");
        break;
      default: said = showWord(s, word, true); break;
    }
    if (!said) return Next::writeFailed;
  }
}

// One game, turn by turn as the window's loop plays it: the position recorded and the rules of the
// turn, the status, the analysis on every turn, then the computer's or the person's move.
Next playGame(PlaySession& s) {
  GameContext& ctx = s.game;
  if (!announceGame(s)) return Next::writeFailed;
  HalfMove last;
  for (;;) {
    beginTurn(ctx);
    const GameStatus status = statusOf(ctx);
    if (ctx.plyCount > 0 && !announceHalfMove(s, last, status)) return Next::writeFailed;
    if (isGameOver(status)) return endOfGame(s, status);
    if (ctx.plyCount > 0 && ctx.gameMode == autoPlay) {
      if (const Next next = paceAutomaticPlay(s); next != Next::playOn) return next;
    }
    analyseTurn(ctx);
    MoveText move;
    if (!computerToMove(ctx)) {
      const Next next = personTurn(s, move);
      if (next != Next::playOn) {
        releaseTurnAnalysis(ctx);
        return next;
      }
    }
    // Only auto lets the turn go on without a move typed: the computer then takes it.
    const bool byComputer = move.empty();
    if (byComputer) move = ctx.chosenMove;
    last = halfMoveOf(ctx, move, byComputer);
    playTurnMove(ctx, move);
    releaseTurnAnalysis(ctx);
  }
}

// The options of play, or what is wrong with them.
struct PlayOptions {
  GameMode mode = humanWhite;
  bool plain = false, noBoard = false, ascii = false, unicode = false;
};

std::string readOptions(std::span<const std::string_view> args, PlayOptions& options) {
  bool black = false, automatic = false;
  for (const std::string_view arg : args) {
    if (arg == "--black") {
      black = true;
    } else if (arg == "--auto") {
      automatic = true;
    } else if (arg == "--plain") {
      options.plain = true;
    } else if (arg == "--no-board") {
      options.noBoard = true;
    } else if (arg == "--ascii") {
      options.ascii = true;
    } else if (arg == "--unicode") {
      options.unicode = true;
    } else if (arg.starts_with("-")) {
      return "unknown option " + quotedOutsideText(arg);
    } else {
      return "play takes no moves, only its options; got " + quotedOutsideText(arg);
    }
  }
  if (black && automatic) return "--black and --auto do not go together: with --auto Quirval plays both sides";
  if (options.ascii && options.unicode) return "--ascii and --unicode do not go together";
  options.mode = automatic ? autoPlay : black ? humanBlack : humanWhite;
  return {};
}

}  // namespace

int runPlay(std::span<const std::string_view> args) {
  PlayOptions options;
  if (std::string error = readOptions(args, options); !error.empty()) return fail(error);
  PlaySession s;
  s.terminal = openTerminal(options.plain, options.ascii || options.unicode, options.unicode);
  s.showBoard = !options.plain && !options.noBoard;
  catchInterrupts();
  initGameContext(s.game);
  if (!say(s, kIntro)) return kExitFailed;
  GameMode mode = options.mode;
  for (;;) {
    startNewGame(s.game);
    s.game.gameMode = mode;
    s.game.boardFlipped = mode == humanBlack;
    switch (playGame(s)) {
      case Next::newGame: mode = s.game.gameMode; continue;
      case Next::interrupt: endByInterrupt();
      case Next::writeFailed: return kExitFailed;
      default: return kExitOk;
    }
  }
}
