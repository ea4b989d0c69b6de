// The state of one quirval-cli play session, and what every part of it says and shows with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/cli/play_input.h"
#include "app/cli/play_terminal.h"
#include "chess/game_context.h"
#include "choice/explanation.h"

// How a game or a turn goes on.
enum class Next { playOn, newGame, takeUp, quit, endOfInput, interrupt, writeFailed, inputFailed };

// Where the unfinished game is kept, and what the session knows of it.
struct KeptGame {
  std::string file;            // where games are kept; empty when nowhere (HOME unset)
  bool keeping = false;        // this session keeps its game there, holding the place's lock
  bool waiting = false;        // the file holds a game of an earlier session, not yet taken up or replaced
  bool heldElsewhere = false;  // another live session keeps its game there: it is not taken up here
  bool failureSaid = false;    // that the game could not be kept was said once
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

// "white", or "black" when the person plays black.
const char* sideNameOf(GameMode mode);

// A line said; false when the output cannot be written.
bool say(PlaySession& s, std::string_view line);

// A typed line refused: said, and the session's status at the end is 2.
bool refuse(PlaySession& s, std::string_view line);

// How the board of ctx is drawn: the last move's squares (when moved) and the king in check marked.
std::string boardOf(const PlaySession& s, const GameContext& ctx, bool moved);

// The board after the last move: drawn, or in words with --plain.
bool showBoardNow(PlaySession& s);

// The half-moves played before the game's first move: 0 from the initial position.
int32_t firstPlyOf(const PlaySession& s);

// The game's moves in SAN, from its start.
std::vector<std::string> sanOfSession(const PlaySession& s);

// The game's PGN, its sides named by who played them, from its start; empty when it cannot be written.
std::string pgnOfSession(const PlaySession& s, bool gameOver);
