// Where the terminal game keeps its unfinished game between sessions, after the XDG base directories,
// and the lock that lets one session at a time keep its game there.
#pragma once

#include <string>

// The kept game's file, $XDG_STATE_HOME/quirval/unfinished.pgn, or ~/.local/state/quirval/... when
// XDG_STATE_HOME is unset, empty or relative (as the XDG rules say, a relative one is ignored). file
// is empty when neither gives an absolute folder (HOME unset): why then says so. lock is the lock
// file beside it, unfinished.lock.
struct KeptGamePlace {
  std::string file;
  std::string lock;
  std::string why;
};

// From the values of XDG_STATE_HOME and HOME (nullptr when unset).
KeptGamePlace keptGamePlace(const char* stateHome, const char* home);

// Makes the folders above file that do not exist yet, each with permissions 0700; returns what went
// wrong, or an empty string.
std::string makeKeptGameFolder(const std::string& file);

// Removes the kept game's file, if there is one; returns what went wrong, or an empty string.
std::string removeKeptGame(const std::string& file);

// The lock of the kept game's place, taken without waiting. fd, when not -1, holds it until it is
// closed or the process ends, however it ends (flock: the kernel lets it go with the descriptor).
struct KeptGameLock {
  int fd = -1;
  bool heldByAnother = false;  // another process holds it
  std::string why;             // what else went wrong, or empty
};

// Opens (or makes, with permissions 0600) the lock file and takes an exclusive flock on it. The lock
// file stays: removing it could let a second session lock a file of the same name that the first
// no longer holds.
KeptGameLock lockKeptGame(const std::string& lockFile);
