// The records of a play session: save, load, show (the game looked back on), and the unfinished
// game kept between sessions and taken up by resume.
#pragma once

#include <string>

#include "app/cli/play_session.h"
#include "game/game_driver.h"

// Where the game is kept, and whether a game of an earlier session waits there: said once at start.
// With keeping, the session takes the place's lock for its whole life and keeps its game after every
// half-move; when another session holds the lock, or keeping is false, it keeps nothing and never
// changes the kept file.
bool openKeptGame(PlaySession& s, bool keeping);

// After a half-move: the game kept while it goes on, its file removed once it has ended.
bool keepGame(PlaySession& s, GameStatus status);

// resume: the kept game made ready to take up (takeUp), or why there is none (playOn).
Next resumeKeptGame(PlaySession& s);

// load FILE [N]: the game read and made ready to take up (takeUp), or refused with why (playOn). The
// person plays mode's side when modeChosen, else the side the file does not give Quirval.
Next loadGame(PlaySession& s, const std::string& argument, bool modeChosen, GameMode mode);

// save FILE: the game's PGN written whole into FILE; a file already there is kept, unless it is the
// one this game was last saved to.
bool saveGame(PlaySession& s, const std::string& path, bool gameOver);

// show N: the board after that half-move, drawn under the game's board, or in words with --plain.
bool showHalfMove(PlaySession& s, const std::string& argument);
