// quirval-cli play: moves and words typed a line at a time, the computer's answers, the board after
// each half-move. The turns go through the game driver in the order the window's loop keeps.
#include "app/cli/play.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/cli/common.h"
#include "app/cli/game_arguments.h"
#include "app/cli/play_board.h"
#include "app/cli/play_input.h"
#include "app/cli/play_records.h"
#include "app/cli/play_session.h"
#include "app/cli/play_terminal.h"
#include "chess/game_context.h"
#include "choice/explanation.h"
#include "choice/explanation_text.h"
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
    "  why        why the last moves were played, by Quirval's count\n"
    "  show N     the board after half-move N (0: the start); show 12. after white's 12th move,\n"
    "             show 12... after black's\n"
    "  save FILE  the game's PGN into FILE (a file of its own: an existing one is left as it is)\n"
    "  load FILE  the first game of a PGN file, to look through or take up; load FILE N the Nth\n"
    "  resume     take up the game left unfinished last time\n"
    "  quit       the end (so is the end of input, Ctrl-D)\n";

constexpr const char* kPlayHelp =
    "usage: quirval-cli play [--black|--auto] [--ascii|--unicode] [--no-board] [--plain]\n"
    "                        [--keep|--no-keep] [--resume | [--load] FILE.pgn [--game N]]\n"
    "\n"
    "A game against Quirval in the terminal: type a move (e2e4, e2-e4, Nf3, O-O, e8=Q) or a word\n"
    "(help lists them) and press Enter.\n"
    "\n"
    "options:\n"
    "  --black           you play black, Quirval opens\n"
    "  --auto            Quirval plays both sides until you type a line or press Ctrl-C\n"
    "  --ascii           the board in letters (K Q R B N P, black in lower case)\n"
    "  --unicode         the board in chess symbols (the default in a UTF-8 locale)\n"
    "  --no-board        the board only when asked for (the word board)\n"
    "  --plain           one line per event: no board drawing, no colour, no cursor movement; the\n"
    "                    board in words (for screen readers and scripts)\n"
    "  --resume          take up at once the game left unfinished last time\n"
    "  --keep            keep the unfinished game also when standard input is no terminal\n"
    "  --no-keep         keep nothing, even on a terminal: a kept game stays as it is\n"
    "  FILE.pgn, --load FILE  look through or take up a game of a PGN file (--game N: its Nth game,\n"
    "                    the first otherwise); you play the side the file does not give Quirval, or\n"
    "                    the side to move (--black or --auto choose instead)\n"
    "  --help            this text\n"
    "\n"
    "The board: the last move's squares and the king in check are coloured; without colour (NO_COLOR,\n"
    "a terminal without colours, output that is no terminal) a '*' follows the last move's squares and\n"
    "a '+' the king in check, as in \"4 . . . . P*. . . 4\".\n"
    "\n"
    "An unfinished game is kept after every half-move in $XDG_STATE_HOME/quirval/unfinished.pgn\n"
    "(~/.local/state/quirval/ by default) and removed when the game ends; play says when there is\n"
    "one, and resume (or --resume) takes it up. A game is kept only when standard input is a\n"
    "terminal (or with --keep): moves piped in by a script never replace a person's kept game, and\n"
    "resume still takes it up. One play keeps its game at a time: another, started meanwhile, says\n"
    "so and keeps nothing.\n"
    "\n"
    "exit status: 0 the game ended by quit or the end of input with every line taken; 1 the output or\n"
    "standard input could not be used, or a save failed; 2 bad options, or at least one typed line was\n"
    "refused (an illegal move, a line that is no move nor word, a file that could not be loaded);\n"
    "130 Ctrl-C at the prompt.\n";

constexpr const char* kEndPrompt = "Type new, new black, auto, pgn or quit:";

// The words a player may type instead of a move.
enum class Word {
  none,
  help,
  board,
  moves,
  legal,
  newAsWhite,
  newAsBlack,
  autoPlay,
  pgn,
  why,
  show,
  save,
  load,
  resume,
  quit
};

// A word as typed, with what follows it (the file of save and load, the half-move of show).
struct TypedWord {
  Word word = Word::none;
  std::string argument;
};

// A half-move as it is announced once played.
struct HalfMove {
  std::string san;    // with its number: "1. e4", "1... e5"
  std::string words;  // "pawn e7 to e5"
  bool byComputer = false;
  Side side = kWhite;
};

// The word a line is, in any case and spacing, with its argument: the rest of the line after show,
// save or load (blanks around it dropped); none for anything else.
TypedWord wordOf(std::string_view line) {
  const std::vector<std::string_view> parts = splitWords(line, " \t");
  if (!parts.empty()) {
    static constexpr std::pair<std::string_view, Word> kWordsWithArgument[] = {
        {"show", Word::show}, {"save", Word::save}, {"load", Word::load}};
    const std::string first = lowerCaseAscii(parts[0]);
    for (const auto& [text, word] : kWordsWithArgument) {
      if (first != text) continue;
      const size_t start = static_cast<size_t>(parts.size() > 1 ? parts[1].data() - line.data() : line.size());
      const size_t end = static_cast<size_t>(parts.back().data() + parts.back().size() - line.data());
      return {word, parts.size() > 1 ? std::string(line.substr(start, end - start)) : std::string()};
    }
  }
  std::string words;
  for (const std::string_view word : parts) {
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
                                                                 {"why", Word::why},
                                                                 {"resume", Word::resume},
                                                                 {"quit", Word::quit},
                                                                 {"exit", Word::quit}};
  for (const auto& [text, word] : kWords) {
    if (words == text) return {word, {}};
  }
  return {};
}

// Words as one line, or (on a board's screen) wrapped at the terminal's width between them, each next
// line indented under the first word after label.
bool sayWrapped(PlaySession& s, const std::string& label, const std::vector<std::string>& units) {
  std::string line = label;
  const size_t width = s.terminal.plain ? std::string::npos : static_cast<size_t>(terminalColumns());
  for (const std::string& unit : units) {
    const bool first = line.size() == label.size();
    if (!first && line.size() + 1 + unit.size() > width) {
      if (!say(s, line)) return false;
      line = std::string(label.size(), ' ');
    }
    line += ' ' + unit;
  }
  return say(s, line);
}

// The game so far in SAN, a move number with its moves: "1. e4 e5", "2. Nf3".
std::vector<std::string> numberedPairs(const PlaySession& s) {
  std::vector<std::string> pairs;
  for (const std::string& token : numberedMoves(sanOfSession(s), firstPlyOf(s))) {
    if (!pairs.empty() && token.back() != '.') {
      pairs.back() += ' ' + token;
    } else {
      pairs.push_back(token);
    }
  }
  return pairs;
}

// The legal moves of the turn in SAN, in the game's order.
std::vector<std::string> legalInSan(const GameContext& ctx) {
  const Position position = positionOf(ctx);
  std::vector<std::string> moves;
  for (int32_t k = 1; k <= moveCount(ctx.legalMoves); ++k) {
    moves.push_back(sanOf(position, ctx.legalMoves, moveAt(ctx.legalMoves, k)));
  }
  return moves;
}

bool showPgn(PlaySession& s, bool gameOver) {
  const std::string pgn = pgnOfSession(s, gameOver);
  if (pgn.empty()) return say(s, "The game's moves could not be written in SAN.");
  return writeLines(s.terminal, pgn);
}

// why: the last half-moves explained, over lines under the board, or a line each with --plain.
bool showWhy(PlaySession& s) {
  if (s.lastChoices.empty()) return say(s, "No move yet: why tells why a move was played, once one is.");
  for (const ChoiceExplanation& choice : s.lastChoices) {
    if (!(s.terminal.plain ? say(s, explanationSentence(choice)) : writeLines(s.terminal, explanationText(choice)))) {
      return false;
    }
  }
  return true;
}

// Carries out a word that only shows something (help, board, moves, legal, pgn, why, show, save).
bool showWord(PlaySession& s, const TypedWord& typed, bool gameOver) {
  const GameContext& ctx = s.game;
  switch (typed.word) {
    case Word::help: return writeLines(s.terminal, kHelp);
    case Word::board: return showBoardNow(s);
    case Word::moves: return ctx.moveHistory.empty() ? say(s, "No moves yet.") : sayWrapped(s, "Moves:", numberedPairs(s));
    case Word::legal:
      if (gameOver) return say(s, "No legal moves: the game is over.");
      return sayWrapped(s, "Legal moves:", legalInSan(ctx));
    case Word::pgn: return showPgn(s, gameOver);
    case Word::why: return showWhy(s);
    case Word::show: return showHalfMove(s, typed.argument);
    case Word::save: return saveGame(s, typed.argument, gameOver);
    default: return true;
  }
}

// The last half-move in SAN with its number: "12... Nf6".
std::string lastHalfMoveOf(const PlaySession& s) {
  const std::vector<std::string> san = sanOfSession(s);
  if (san.empty()) return {};
  const int32_t ply = firstPlyOf(s) + static_cast<int32_t>(san.size()) - 1;
  return std::to_string(ply / 2 + 1) + (ply % 2 == 0 ? ". " : "... ") + san.back();
}

std::string playersLine(GameMode mode) {
  if (mode == autoPlay) return "Quirval plays both sides; type a line or press Ctrl-C to stop.";
  return std::string("you play ") + sideNameOf(mode) + ", Quirval plays " +
         sideNameOf(mode == humanWhite ? humanBlack : humanWhite) + ".";
}

// The start of a game, or of one taken up: who plays what, and the board. What is on the screen
// stays: the last game's PGN and result are not drawn over.
bool announceGame(PlaySession& s, const std::string& takenUpFrom) {
  const GameContext& ctx = s.game;
  leaveBoard(s.terminal);
  std::string line = "New game: " + playersLine(ctx.gameMode);
  if (!takenUpFrom.empty()) {
    const int32_t halfMoves = moveCount(ctx.moveHistory);
    const GameStatus status = statusOf(ctx);
    line = "Taken up: " + takenUpFrom + ", " + std::to_string(halfMoves) +
           (halfMoves == 1 ? " half-move" : " half-moves");
    if (isGameOver(status)) {
      line += std::string(", ended: ") + statusInEnglish(status) + ", " + resultInEnglish(status, ctx.sideToMove) +
              ". Type show N, moves or pgn to look through it.";
    } else {
      if (halfMoves > 0) line += ", the last " + lastHalfMoveOf(s);
      line += "; " + std::string(sideName(ctx.sideToMove)) + " to move; " + playersLine(ctx.gameMode);
    }
  }
  if (!say(s, line)) return false;
  return !s.showBoard || showBoardNow(s);
}

// The half-move about to be played, as it will be announced.
HalfMove halfMoveOf(const GameContext& ctx, std::string_view move, bool byComputer) {
  const Position position = positionOf(ctx);
  HalfMove halfMove;
  halfMove.san = std::to_string(ctx.plyCount / 2 + 1) + (ctx.sideToMove == kWhite ? ". " : "... ") +
                 sanOf(position, ctx.legalMoves, move);
  halfMove.words = moveInWords(position, move);
  halfMove.byComputer = byComputer;
  halfMove.side = ctx.sideToMove;
  return halfMove;
}

// After a half-move: the move in SAN and in words, the check it gives (also when the game ends in a
// draw with it), the status when there is one, and the board.
bool announceHalfMove(PlaySession& s, const HalfMove& halfMove, GameStatus status) {
  if (s.showBoard && !wipeBoard(s.terminal)) return false;
  std::string line =
      halfMove.san + (halfMove.byComputer ? " Quirval (" : " You (") + sideName(halfMove.side) + "): " + halfMove.words;
  if (status == GameStatus::checkmate) {
    line += ", checkmate";
  } else if (s.game.inCheck) {
    line += ", check";
  }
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
        noteUncountedLine(s.terminal);
        if (!refuse(s, "A line longer than " + std::to_string(kMaxTypedLineLength) + " characters was ignored.")) {
          return Next::writeFailed;
        }
        continue;
      case InputEvent::interrupt: return endPromptLine(s.terminal, true) ? Next::interrupt : Next::writeFailed;
      case InputEvent::failed: return endPromptLine(s.terminal, false) ? Next::inputFailed : Next::writeFailed;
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
  const TypedWord typed = wordOf(line);
  switch (typed.word) {
    case Word::newAsWhite:
    case Word::newAsBlack: return newGameFor(s, typed.word);
    case Word::autoPlay: ctx.gameMode = autoPlay; return Next::playOn;
    case Word::quit: return Next::quit;
    case Word::load: {
      const Next next = loadGame(s, typed.argument, false, autoPlay);
      stayed = next == Next::playOn;
      return next;
    }
    case Word::resume: {
      const Next next = resumeKeptGame(s);
      stayed = next == Next::playOn;
      return next;
    }
    case Word::none: break;
    default: stayed = true; return showWord(s, typed, false) ? Next::playOn : Next::writeFailed;
  }
  stayed = true;
  if (splitWords(line, " \t").empty()) return Next::playOn;
  const ReadMove read = readMove(positionOf(ctx), ctx.legalMoves, line);
  if (read.reading != MoveReading::legal) {
    std::string reason = read.reason;
    if (read.reading == MoveReading::notUnderstood) reason += " Type help for the words.";
    return refuse(s, quotedOutsideText(line) + ": " + reason) ? Next::playOn : Next::writeFailed;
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
  if (event == InputEvent::failed) return Next::inputFailed;
  if (event == InputEvent::interrupt && !endPromptLine(s.terminal, true)) return Next::writeFailed;
  if (event == InputEvent::line) {
    s.hasCarriedLine = true;
    s.carriedLine = line;
    noteTypedLine(s.terminal, line);
  }
  if (event == InputEvent::overlongLine) noteUncountedLine(s.terminal);
  const bool flipped = ctx.sideToMove == kBlack;
  const bool turned = flipped != ctx.boardFlipped;
  ctx.gameMode = flipped ? humanBlack : humanWhite;
  ctx.boardFlipped = flipped;
  if (s.showBoard && !wipeBoard(s.terminal)) return Next::writeFailed;
  if (!say(s, std::string("Automatic play stopped: you play ") + sideName(ctx.sideToMove) + ".")) {
    return Next::writeFailed;
  }
  if (s.showBoard && (turned || redrawsInPlace(s.terminal)) && !showBoardNow(s)) return Next::writeFailed;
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
    const TypedWord typed = wordOf(line);
    bool said = true;
    switch (typed.word) {
      case Word::newAsWhite:
      case Word::newAsBlack:
      case Word::autoPlay: return newGameFor(s, typed.word);
      case Word::quit: return Next::quit;
      case Word::load:
      case Word::resume: {
        const Next next = typed.word == Word::load ? loadGame(s, typed.argument, false, autoPlay) : resumeKeptGame(s);
        if (next != Next::playOn) return next;
        break;
      }
      case Word::board: {
        const bool resultWiped = boardWipeable(s.terminal);
        said = showBoardNow(s) && (!resultWiped || sayResult(s, status));
        break;
      }
      case Word::none:
        if (!splitWords(line, " \t").empty()) said = refuse(s, quotedOutsideText(line) + ": The game is over.");
        break;
      default: said = showWord(s, typed, true); break;
    }
    if (!said) return Next::writeFailed;
  }
}

// One game, turn by turn as the window's loop plays it: the position recorded and the rules of the
// turn, the status, the analysis on every turn, then the computer's or the person's move. A game
// taken up (takenUpFrom names it) has its turn begun already.
Next playGame(PlaySession& s, const std::string& takenUpFrom) {
  GameContext& ctx = s.game;
  s.lastChoices.clear();
  s.savedThisGame = false;
  if (!announceGame(s, takenUpFrom)) return Next::writeFailed;
  bool begun = !takenUpFrom.empty();
  bool hasLast = false;
  if (begun && !isGameOver(statusOf(ctx)) && !keepGame(s, statusOf(ctx))) return Next::writeFailed;
  HalfMove last;
  for (;;) {
    if (!begun) beginTurn(ctx);
    begun = false;
    const GameStatus status = statusOf(ctx);
    if (hasLast && !announceHalfMove(s, last, status)) return Next::writeFailed;
    if (hasLast && !keepGame(s, status)) return Next::writeFailed;
    if (isGameOver(status)) return endOfGame(s, status);
    if (hasLast && ctx.gameMode == autoPlay) {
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
    hasLast = true;
    // Told only once the move is played; the analysis is read, not changed.
    if (s.lastChoices.size() == 2) s.lastChoices.erase(s.lastChoices.begin());
    s.lastChoices.push_back(byComputer ? explainChoice(ctx) : explainPlayedMove(ctx, move));
    playTurnMove(ctx, move);
    releaseTurnAnalysis(ctx);
  }
}

// The options of play, or what is wrong with them.
struct PlayOptions {
  GameMode mode = humanWhite;
  bool modeChosen = false;  // --black or --auto given
  bool plain = false, noBoard = false, ascii = false, unicode = false, resume = false, help = false;
  bool keep = false, noKeep = false;  // --keep, --no-keep; neither: keep when input is a terminal
  std::string file;        // a PGN file to take a game from
  int32_t gameNumber = 0;  // --game N, 0 when not given
};

std::string readOptions(std::span<const std::string_view> args, PlayOptions& options) {
  bool black = false, automatic = false;
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string_view arg = args[k];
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
    } else if (arg == "--resume") {
      options.resume = true;
    } else if (arg == "--keep") {
      options.keep = true;
    } else if (arg == "--no-keep") {
      options.noKeep = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--load" || arg == "--game") {
      if (k + 1 == args.size()) return std::string(arg) + (arg == "--load" ? " needs a PGN file" : " needs a number");
      const std::string_view value = args[++k];
      if (arg == "--game") {
        if (!parseWholeNumber(value, 4, LeadingZeros::refused, kPgnMaxGames, options.gameNumber) ||
            options.gameNumber == 0) {
          return "--game " + quotedOutsideText(value) + " is not a game's number from 1 to " +
                 std::to_string(kPgnMaxGames);
        }
      } else {
        if (!options.file.empty()) return "play takes one PGN file; got a second, " + quotedOutsideText(value);
        options.file.assign(value);
      }
    } else if (arg.starts_with("-")) {
      return "unknown option " + quotedOutsideText(arg);
    } else if (arg.ends_with(".pgn") || arg.ends_with(".PGN")) {
      if (!options.file.empty()) return "play takes one PGN file; got a second, " + quotedOutsideText(arg);
      options.file.assign(arg);
    } else {
      return "play takes no moves, only its options; got " + quotedOutsideText(arg);
    }
  }
  if (black && automatic) return "--black and --auto do not go together: with --auto Quirval plays both sides";
  if (options.ascii && options.unicode) return "--ascii and --unicode do not go together";
  if (options.keep && options.noKeep) return "--keep and --no-keep do not go together";
  if (options.resume && !options.file.empty()) return "--resume and a file do not go together: take up one game";
  if (options.gameNumber > 0 && options.file.empty()) return "--game picks a game of a PGN file; no file was given";
  options.mode = automatic ? autoPlay : black ? humanBlack : humanWhite;
  options.modeChosen = black || automatic;
  return {};
}

}  // namespace

int runPlay(std::span<const std::string_view> args) {
  PlayOptions options;
  if (std::string error = readOptions(args, options); !error.empty()) return fail(error);
  if (options.help) {
    putOut(kPlayHelp);
    return kExitOk;
  }
  // Standard input closed (<&-): said at once, as uci says a failed read.
  if (fcntl(STDIN_FILENO, F_GETFD) < 0) {
    std::fprintf(stderr, "quirval-cli: cannot read standard input: %s\n", std::strerror(errno));
    return kExitFailed;
  }
  PlaySession s;
  s.terminal = openTerminal(options.plain, options.ascii || options.unicode, options.unicode);
  s.showBoard = !options.plain && !options.noBoard;
  catchInterrupts();
  initGameContext(s.game);
  // A person's game is kept; the moves of a script (input that is no terminal) are not, unless asked.
  const bool keeping = options.keep || (!options.noKeep && isatty(STDIN_FILENO) == 1);
  if (!say(s, kIntro) || !openKeptGame(s, keeping)) return kExitFailed;
  GameMode mode = options.mode;
  Next next = Next::newGame;
  if (options.resume) {
    if (s.kept.heldElsewhere) {
      return fail("--resume: another quirval-cli play keeps its game in " + fileNameInMessages(s.kept.file) +
                  ": it goes on there, not here");
    }
    if (!s.kept.waiting) {
      return fail(s.kept.file.empty() ? "--resume: no game is kept here"
                                      : "--resume: no unfinished game is kept in " + fileNameInMessages(s.kept.file));
    }
    next = resumeKeptGame(s);
  } else if (!options.file.empty()) {
    const std::string argument =
        options.file + (options.gameNumber > 0 ? " " + std::to_string(options.gameNumber) : std::string());
    next = loadGame(s, argument, options.modeChosen, mode);
    if (next == Next::playOn) return kExitUsage;  // the file's game is refused: said, nothing to play
  }
  for (;;) {
    std::string takenUpFrom;
    if (next == Next::takeUp) {
      s.game = std::move(s.loaded);
      s.startFen = s.loadedFen;
      takenUpFrom = s.loadedFrom;
      initGameContext(s.loaded);
    } else {
      startNewGame(s.game);
      s.startFen.clear();
      s.game.gameMode = mode;
      s.game.boardFlipped = mode == humanBlack;
    }
    next = playGame(s, takenUpFrom);
    switch (next) {
      case Next::newGame: mode = s.game.gameMode; continue;
      case Next::takeUp: continue;
      case Next::interrupt: endByInterrupt();
      case Next::writeFailed: return kExitFailed;
      case Next::inputFailed:
        std::fprintf(stderr, "quirval-cli: cannot read standard input%s%s\n", s.input.error != 0 ? ": " : "",
                     s.input.error != 0 ? std::strerror(s.input.error) : "");
        return kExitFailed;
      default: return s.saveFailed ? kExitFailed : s.refused ? kExitUsage : kExitOk;
    }
  }
}
