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
#include "app/cli/kept_game.h"
#include "app/cli/pgn.h"
#include "app/cli/play_board.h"
#include "app/cli/play_input.h"
#include "app/cli/play_terminal.h"
#include "app/cli/text_files.h"
#include "chess/game_context.h"
#include "choice/explanation.h"
#include "choice/explanation_text.h"
#include "game/auto_pace.h"
#include "game/game_driver.h"
#include "game/game_record.h"
#include "game/pgn.h"
#include "game/pgn_import.h"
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
    "                        [--resume | [--load] FILE.pgn [--game N]]\n"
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
    "one, and resume (or --resume) takes it up.\n"
    "\n"
    "exit status: 0 the game ended by quit or the end of input with every line taken; 1 the output or\n"
    "standard input could not be used, or a save failed; 2 bad options, or at least one typed line was\n"
    "refused (an illegal move, a line that is no move nor word, a file that could not be loaded);\n"
    "130 Ctrl-C at the prompt.\n";

constexpr const char* kEndPrompt = "Type new, new black, auto, pgn or quit:";

// How a game or a turn goes on.
enum class Next { playOn, newGame, takeUp, quit, endOfInput, interrupt, writeFailed, inputFailed };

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

// Where the unfinished game is kept, and what the session knows of it.
struct KeptGame {
  std::string file;         // empty: nothing is kept
  bool waiting = false;     // the file holds a game of an earlier session, not yet taken up or replaced
  bool failureSaid = false; // that the game could not be kept was said once
};

struct PlaySession {
  GameContext game;
  Terminal terminal;
  LineReader input;
  bool showBoard = true;
  bool hasCarriedLine = false;  // a line typed during automatic play, read at the person's turn
  std::string carriedLine;
  // How the last two half-moves looked to the computer's count, the earlier first, for why.
  std::vector<ChoiceExplanation> lastChoices;
  std::string startFen;  // the FEN the game started from, empty for the initial position
  GameContext loaded;    // a game loaded (turn begun), taken up when playGame returns takeUp
  std::string loadedFen;
  std::string loadedFrom;  // how its announcement names it
  KeptGame kept;
  // The file the last save wrote for this game (device and inode): saving there again replaces it.
  bool savedThisGame = false;
  std::pair<unsigned long long, unsigned long long> savedFile{};
  bool refused = false;     // a typed line was refused: the session ends with status 2
  bool saveFailed = false;  // a save could not be written: the session ends with status 1
};

// A half-move as it is announced once played.
struct HalfMove {
  std::string san;    // with its number: "1. e4", "1... e5"
  std::string words;  // "pawn e7 to e5"
  bool byComputer = false;
  Side side = kWhite;
};

const char* sideNameOf(GameMode mode) { return mode == humanBlack ? "black" : "white"; }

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

bool say(PlaySession& s, std::string_view line) { return writeLine(s.terminal, line); }

// A typed line refused: said, and the session's status at the end is 2.
bool refuse(PlaySession& s, std::string_view line) {
  s.refused = true;
  return say(s, line);
}

// How the board of ctx is drawn: the last move's squares and the king in check marked.
std::string boardOf(const PlaySession& s, const GameContext& ctx, bool moved) {
  BoardMarks marks;
  if (moved) {
    marks.from = ctx.lastFrom;
    marks.to = ctx.lastTo;
  }
  marks.checkedKing = checkedKingOf(ctx.board, ctx.sideToMove, ctx.inCheck);
  return boardLines(ctx.board, s.game.boardFlipped, boardLookOf(s.terminal), marks);
}

// The board after the last move: drawn, or in words with --plain.
bool showBoardNow(PlaySession& s) {
  const GameContext& ctx = s.game;
  if (s.terminal.plain) return say(s, boardInWords(ctx.board));
  if (!wipeBoard(s.terminal)) return false;
  return writeBoard(s.terminal, boardOf(s, ctx, !ctx.moveHistory.empty()));
}

// The half-moves played before the game's first move: 0 from the initial position.
int32_t firstPlyOf(const PlaySession& s) {
  FenPosition start;
  return s.startFen.empty() || !parseFen(s.startFen, start).empty() ? 0 : start.plyCount;
}

// The game's moves in SAN, from its start.
std::vector<std::string> sanOfSession(const PlaySession& s) {
  std::vector<std::string_view> moves;
  for (int32_t k = 1; k <= moveCount(s.game.moveHistory); ++k) moves.push_back(moveAt(s.game.moveHistory, k));
  std::vector<std::string> san;
  FenPosition start;
  if (s.startFen.empty() || !parseFen(s.startFen, start).empty()) {
    sanOfRecord(moves, san);
  } else {
    sanOfRecordFrom(start, moves, san);
  }
  return san;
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

// The game's PGN, its sides named by who played them, from its start; empty when it cannot be written.
std::string pgnOfSession(const PlaySession& s, bool gameOver) {
  PgnTags tags;
  tags.date = todaysPgnDate();
  tags.fen = s.startFen;
  nameSides(tags, sidesOfPeople(s.game, gameOver));
  std::string pgn;
  pgnOfGame(s.game, tags, pgn);
  return pgn;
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

// The half-move that show's argument names, counted from the game's first move (0: its start):
// "12" the 12th half-move, "12." after white's 12th move, "12..." after black's. -1 with why set
// when it names none of the game's.
int32_t halfMoveNamed(const PlaySession& s, std::string_view text, std::string& why) {
  const int32_t played = moveCount(s.game.moveHistory), firstPly = firstPlyOf(s);
  const size_t dots = text.size() - std::min(text.size(), text.find_last_not_of('.') + 1);
  const std::string_view digits = text.substr(0, text.size() - dots);
  int32_t number = 0;
  const std::string range = "the game has " + std::to_string(played) + (played == 1 ? " half-move" : " half-moves") +
                            ": show 0 to " + std::to_string(played) + ", or N. after white's Nth move, N... after black's";
  if ((dots != 0 && dots != 1 && dots != 3) ||
      !parseWholeNumber(digits, 5, LeadingZeros::refused, kMaxRecordPlies, number)) {
    why = quotedOutsideText(text) + " is not a half-move: " + range + ".";
    return -1;
  }
  // A move number: the absolute ply after white's or black's move of that number.
  const int32_t halfMove = dots == 0 ? number : 2 * (number - 1) + (dots == 1 ? 1 : 2) - firstPly;
  if (dots != 0 && number == 0) {
    why = "Moves are numbered from 1: " + range + ".";
    return -1;
  }
  if (halfMove < 0 || halfMove > played) {
    why = "No such half-move: " + range + ".";
    return -1;
  }
  return halfMove;
}

// show N: the board after that half-move, drawn under the game's board, or in words with --plain.
bool showHalfMove(PlaySession& s, const std::string& argument) {
  if (argument.empty()) return showBoardNow(s);
  std::string why;
  const int32_t halfMove = halfMoveNamed(s, argument, why);
  if (halfMove < 0) return refuse(s, why);
  GameContext past;
  initGameContext(past);
  FenPosition start;
  if (!s.startFen.empty() && parseFen(s.startFen, start).empty()) {
    startGameFromPosition(past, start);
  } else {
    startNewGame(past);
  }
  std::vector<std::string_view> moves;
  for (int32_t k = 1; k <= halfMove; ++k) moves.push_back(moveAt(s.game.moveHistory, k));
  ReplayedMoves replayed;
  if (isRefused(replayMoves(past, moves, kGamesOwnRecord, &replayed))) {
    return say(s, "The game's moves could not be replayed.");  // cannot happen: they were played so
  }
  std::string title = "The start";
  if (halfMove > 0) {
    const int32_t ply = firstPlyOf(s) + halfMove - 1;
    title = "After " + std::to_string(ply / 2 + 1) + (ply % 2 == 0 ? ". " : "... ") + replayed.san.back() +
            " (half-move " + std::to_string(halfMove) + ")";
  }
  if (s.terminal.plain) return say(s, title + ": " + boardInWords(past.board));
  return say(s, title + ":") && writeOtherBoard(s.terminal, boardOf(s, past, halfMove > 0));
}

// The sides a person plays in a game taken up from a PGN: the one the names do not give Quirval when
// they give it exactly one, else the side to move.
GameMode modeOfTakenUp(const PgnGame& game, const GameContext& ctx) {
  const std::string* white = pgnTagValue(game, "White");
  const std::string* black = pgnTagValue(game, "Black");
  const bool whiteIsQuirval = white != nullptr && *white == "Quirval";
  const bool blackIsQuirval = black != nullptr && *black == "Quirval";
  if (whiteIsQuirval != blackIsQuirval) return whiteIsQuirval ? humanBlack : humanWhite;
  return ctx.sideToMove == kBlack ? humanBlack : humanWhite;
}

// Imports game into s.loaded for playGame to take up, the person's side given by mode (or by
// modeOfTakenUp when mode is autoPlay and chosen is false); the reason it cannot be held, or empty.
std::string prepareTakeUp(PlaySession& s, const PgnGame& game, const std::string& name, bool modeChosen, GameMode mode) {
  ImportedGame imported;
  if (std::string error = importPgnGame(game, s.loaded, imported); !error.empty()) return error;
  s.loadedFen = imported.setUp ? game.fen : std::string();
  s.loadedFrom = name;
  GameContext& ctx = s.loaded;
  ctx.gameMode = modeChosen ? mode : modeOfTakenUp(game, ctx);
  ctx.boardFlipped = ctx.gameMode == humanBlack;
  std::array<bool, 2> people{};
  if (ctx.gameMode != autoPlay) people[ctx.gameMode == humanBlack ? 1 : 0] = true;
  creditMovesBySide(ctx, people);
  return {};
}

// The games of a file that holds several, a line each: "  2. White - Black, 1-0, 23 moves".
bool listGames(PlaySession& s, const std::vector<PgnGame>& games) {
  constexpr size_t kListed = 20;
  for (size_t k = 0; k < games.size() && k < kListed; ++k) {
    const PgnGame& game = games[k];
    const std::string* white = pgnTagValue(game, "White");
    const std::string* black = pgnTagValue(game, "Black");
    const std::string result = game.result.empty() ? "*" : game.result;
    const size_t moves = (game.moves.size() + 1) / 2;
    if (!say(s, "  " + std::to_string(k + 1) + ". " + quotedOutsideText(white ? *white : "?") + " - " +
                    quotedOutsideText(black ? *black : "?") + ", " + result + ", " + std::to_string(moves) +
                    (moves == 1 ? " move" : " moves"))) {
      return false;
    }
  }
  if (games.size() > kListed && !say(s, "  and " + std::to_string(games.size() - kListed) + " more")) return false;
  return true;
}

// load FILE [N]: the game read and made ready to take up (takeUp), or refused with why (playOn).
Next loadGame(PlaySession& s, const std::string& argument, bool modeChosen, GameMode mode) {
  if (argument.empty()) return refuse(s, "load needs a file: load games.pgn, or load games.pgn 2 for its second game.")
                                   ? Next::playOn
                                   : Next::writeFailed;
  std::string path = argument;
  int32_t number = 1;
  const size_t blank = argument.find_last_of(" \t");
  int32_t given = 0;
  if (blank != std::string::npos &&
      parseWholeNumber(std::string_view(argument).substr(blank + 1), 4, LeadingZeros::refused, kPgnMaxGames, given) &&
      given > 0) {
    number = given;
    path = argument.substr(0, argument.find_last_not_of(" \t", blank) + 1);
  }
  if (path == "-") return refuse(s, "load reads a file: standard input holds what is typed.") ? Next::playOn : Next::writeFailed;
  std::vector<PgnGame> games;
  if (std::string error = readPgnFile(path, games); !error.empty()) {
    return refuse(s, "Cannot load: " + error + ".") ? Next::playOn : Next::writeFailed;
  }
  if (static_cast<size_t>(number) > games.size()) {
    return refuse(s, fileNameInMessages(path) + " holds " + std::to_string(games.size()) +
                         (games.size() == 1 ? " game" : " games") + ", not a game " + std::to_string(number) + ".")
               ? Next::playOn
               : Next::writeFailed;
  }
  const std::string name = "game " + std::to_string(number) + " of " + fileNameInMessages(path);
  if (games.size() > 1) {
    if (!say(s, fileNameInMessages(path) + " holds " + std::to_string(games.size()) + " games; load " + path +
                    " N takes the Nth:") ||
        !listGames(s, games)) {
      return Next::writeFailed;
    }
  }
  if (std::string error = prepareTakeUp(s, games[static_cast<size_t>(number - 1)], name, modeChosen, mode);
      !error.empty()) {
    if (!error.ends_with(".")) error += '.';
    return refuse(s, "Cannot take up " + name + ": " + error) ? Next::playOn : Next::writeFailed;
  }
  return Next::takeUp;
}

// resume: the kept game made ready to take up, or why there is none.
Next resumeKeptGame(PlaySession& s) {
  if (!s.kept.waiting) {
    return refuse(s, s.kept.file.empty() ? "No game is kept here." : "No unfinished game of an earlier session is kept.")
               ? Next::playOn
               : Next::writeFailed;
  }
  std::vector<PgnGame> games;
  std::string error = readPgnFile(s.kept.file, games);
  if (error.empty()) error = prepareTakeUp(s, games.front(), "the kept game", false, autoPlay);
  if (!error.empty() && !error.ends_with(".")) error += '.';
  if (!error.empty()) return refuse(s, "Cannot take up the kept game: " + error) ? Next::playOn : Next::writeFailed;
  return Next::takeUp;
}

// save FILE: the game's PGN written whole into FILE; a file already there is kept, unless it is the
// one this game was last saved to.
bool saveGame(PlaySession& s, const std::string& path, bool gameOver) {
  if (path.empty() || path == "-") return refuse(s, "save needs a file name: save game.pgn.");
  const std::string pgn = pgnOfSession(s, gameOver);
  if (pgn.empty()) return say(s, "The game's moves could not be written in SAN.");
  std::pair<unsigned long long, unsigned long long> identity{};
  const bool own = s.savedThisGame && fileIdentity(path, identity) && identity == s.savedFile;
  const std::string error = writeFileWhole(path, pgn, own ? Existing::replace : Existing::keep, false);
  if (!error.empty()) {
    s.saveFailed = true;
    if (error == "it already exists") {
      return say(s, "Not saved: " + fileNameInMessages(path) +
                        " already exists and is left as it is; save to another name, or remove it first.");
    }
    return say(s, "Not saved: cannot write " + fileNameInMessages(path) + ": " + error + ".");
  }
  s.savedThisGame = fileIdentity(path, s.savedFile);
  const int32_t halfMoves = moveCount(s.game.moveHistory);
  return say(s, "Saved to " + fileNameInMessages(path) + ": " + std::to_string(halfMoves) +
                    (halfMoves == 1 ? " half-move" : " half-moves") + (own ? ", in place of the earlier save." : "."));
}

// After a half-move: the game kept while it goes on, its file removed once it has ended.
bool keepGame(PlaySession& s, GameStatus status) {
  if (s.kept.file.empty()) return true;
  s.kept.waiting = false;
  std::string error;
  if (isGameOver(status)) {
    error = removeKeptGame(s.kept.file);
  } else {
    error = makeKeptGameFolder(s.kept.file);
    const std::string pgn = pgnOfSession(s, false);
    if (error.empty() && !pgn.empty()) error = writeFileWhole(s.kept.file, pgn, Existing::replace, true);
  }
  if (error.empty() || s.kept.failureSaid) return true;
  s.kept.failureSaid = true;
  return say(s, "The game cannot be kept in " + fileNameInMessages(s.kept.file) + ": " + error + ".");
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
  if (options.resume && !options.file.empty()) return "--resume and a file do not go together: take up one game";
  if (options.gameNumber > 0 && options.file.empty()) return "--game picks a game of a PGN file; no file was given";
  options.mode = automatic ? autoPlay : black ? humanBlack : humanWhite;
  options.modeChosen = black || automatic;
  return {};
}

// Where the game is kept, and whether a game of an earlier session waits there: said once at start.
bool openKeptGame(PlaySession& s) {
  const KeptGamePlace place = keptGamePlace(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  s.kept.file = place.file;
  if (place.file.empty()) return say(s, "No unfinished game can be kept: " + place.why + ".");
  std::vector<PgnGame> games;
  if (!readPgnFile(place.file, games).empty() || games.empty()) return true;
  GameContext ctx;
  ImportedGame imported;
  const std::string error = importPgnGame(games.front(), ctx, imported);
  if (!error.empty()) return say(s, "The kept game cannot be taken up (" + error + "); a move here replaces it.");
  if (isGameOver(statusOf(ctx))) return true;
  s.kept.waiting = true;
  const int32_t halfMoves = moveCount(ctx.moveHistory);
  const GameMode mode = modeOfTakenUp(games.front(), ctx);
  return say(s, "An unfinished game is kept (" + std::to_string(halfMoves) +
                    (halfMoves == 1 ? " half-move" : " half-moves") + ", you play " + sideNameOf(mode) +
                    "): type resume to take it up; a move here starts a new game in its place.");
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
  if (!say(s, kIntro) || !openKeptGame(s)) return kExitFailed;
  GameMode mode = options.mode;
  Next next = Next::newGame;
  if (options.resume) {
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
