// The records of a play session: games saved to and loaded from PGN files, half-moves looked back on,
// and the unfinished game kept in the state folder.
#include "app/cli/play_records.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/cli/game_arguments.h"
#include "app/cli/kept_game.h"
#include "app/cli/play_terminal.h"
#include "app/cli/text_files.h"
#include "game/game_record.h"
#include "game/pgn_import.h"
#include "game/pgn_reader.h"
#include "rules/fen.h"
#include "rules/move_words.h"
#include "rules/outside_text.h"

namespace {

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
}  // namespace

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
  if (s.kept.heldElsewhere) {
    return refuse(s, "Another quirval-cli play keeps its game in " + fileNameInMessages(s.kept.file) +
                         ": it goes on there, not here.")
               ? Next::playOn
               : Next::writeFailed;
  }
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
  if (!s.kept.keeping) return true;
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

// Where the game is kept, and whether a game of an earlier session waits there: said once at start.
bool openKeptGame(PlaySession& s, bool keeping) {
  const KeptGamePlace place = keptGamePlace(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  s.kept.file = place.file;
  if (place.file.empty()) return !keeping || say(s, "No unfinished game can be kept: " + place.why + ".");
  if (keeping) {
    std::string error = makeKeptGameFolder(place.file);
    KeptGameLock lock;
    if (error.empty()) {
      lock = lockKeptGame(place.lock);
      if (!lock.why.empty()) error = "its lock " + fileNameInMessages(place.lock) + ": " + lock.why;
    }
    if (lock.heldByAnother) {
      s.kept.heldElsewhere = true;
      return say(s, "Another quirval-cli play keeps its game in " + fileNameInMessages(place.file) +
                        "; this game is not kept.");
    }
    if (!error.empty()) {
      s.kept.failureSaid = true;
      return say(s, "The game cannot be kept in " + fileNameInMessages(place.file) + ": " + error + ".");
    }
    // The descriptor stays open to the end of the process, and the lock with it.
    s.kept.keeping = true;
  }
  const std::string replaced = keeping ? "a move here starts a new game in its place."
                                       : "this session keeps nothing, so it stays as it is.";
  std::vector<PgnGame> games;
  if (!readPgnFile(place.file, games).empty() || games.empty()) return true;
  GameContext ctx;
  ImportedGame imported;
  const std::string error = importPgnGame(games.front(), ctx, imported);
  if (!error.empty()) {
    return say(s, "The kept game cannot be taken up (" + error + "); " +
                      (keeping ? std::string("a move here replaces it.") : replaced));
  }
  if (isGameOver(statusOf(ctx))) return true;
  s.kept.waiting = true;
  const int32_t halfMoves = moveCount(ctx.moveHistory);
  const GameMode mode = modeOfTakenUp(games.front(), ctx);
  return say(s, "An unfinished game is kept (" + std::to_string(halfMoves) +
                    (halfMoves == 1 ? " half-move" : " half-moves") + ", you play " + sideNameOf(mode) +
                    "): type resume to take it up; " + replaced);
}
