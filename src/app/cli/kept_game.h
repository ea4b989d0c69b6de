// Where the terminal game keeps its unfinished game between sessions, after the XDG base directories.
#pragma once

#include <string>

// The kept game's file, $XDG_STATE_HOME/quirval/unfinished.pgn, or ~/.local/state/quirval/... when
// XDG_STATE_HOME is unset, empty or relative (as the XDG rules say, a relative one is ignored). file
// is empty when neither gives an absolute folder (HOME unset): why then says so.
struct KeptGamePlace {
  std::string file;
  std::string why;
};

// From the values of XDG_STATE_HOME and HOME (nullptr when unset).
KeptGamePlace keptGamePlace(const char* stateHome, const char* home);

// Makes the folders above file that do not exist yet, each with permissions 0700; returns what went
// wrong, or an empty string.
std::string makeKeptGameFolder(const std::string& file);

// Removes the kept game's file, if there is one; returns what went wrong, or an empty string.
std::string removeKeptGame(const std::string& file);
