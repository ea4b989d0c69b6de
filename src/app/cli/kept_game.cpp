// The kept game's place: the state folder from the environment, made with 0700 where missing, and
// its lock file.
#include "app/cli/kept_game.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

KeptGamePlace keptGamePlace(const char* stateHome, const char* home) {
  KeptGamePlace place;
  std::string folder;
  if (isAbsolute(stateHome)) {
    folder = stateHome;
  } else if (isAbsolute(home)) {
    folder = std::string(home) + "/.local/state";
  } else {
    place.why = home == nullptr || home[0] == '\0' ? "HOME is not set" : "HOME is not an absolute path";
    return place;
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  place.file = folder + "/quirval/unfinished.pgn";
  place.lock = folder + "/quirval/unfinished.lock";
  return place;
}

std::string makeKeptGameFolder(const std::string& file) {
  const size_t end = file.rfind('/');
  for (size_t at = file.find('/', 1); at != std::string::npos && at <= end; at = file.find('/', at + 1)) {
    const std::string folder = file.substr(0, at);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return folder + ": " + std::strerror(errno);
  }
  return {};
}

std::string removeKeptGame(const std::string& file) {
  if (unlink(file.c_str()) != 0 && errno != ENOENT) return std::strerror(errno);
  return {};
}

KeptGameLock lockKeptGame(const std::string& lockFile) {
  KeptGameLock lock;
  // O_NOFOLLOW: the lock file is never made or opened through a link planted in its place.
  const int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    lock.why = std::strerror(errno);
    return lock;
  }
  int locked = flock(fd, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR) locked = flock(fd, LOCK_EX | LOCK_NB);
  if (locked == 0) {
    lock.fd = fd;
    return lock;
  }
  lock.heldByAnother = errno == EWOULDBLOCK;
  if (!lock.heldByAnother) lock.why = std::strerror(errno);
  close(fd);
  return lock;
}
