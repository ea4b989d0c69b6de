// Bounded reads and whole writes: a temporary file beside the target, fsync, then link or rename.
#include "app/cli/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

std::string sizeInWords(size_t bytes) {
  return bytes >= (size_t{1} << 20) ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes) + " bytes";
}

// Reads fd to its end into text, refusing more than maxBytes.
std::string readAll(int fd, size_t maxBytes, std::string& text) {
  text.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::strerror(errno);
    if (count == 0) return {};
    if (text.size() + static_cast<size_t>(count) > maxBytes) return "it is larger than " + sizeInWords(maxBytes);
    text.append(buffer, static_cast<size_t>(count));
  }
}

// The folder that holds path, for the temporary file: "." for a bare name.
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all of text to fd.
bool writeAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t count = write(fd, text.data() + done, text.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<size_t>(count);
  }
  return true;
}

}  // namespace

std::string readTextFile(const std::string& path, size_t maxBytes, std::string& text) {
  if (path == "-") return readAll(STDIN_FILENO, maxBytes, text);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    close(fd);
    return "it is a folder";
  }
  std::string error = readAll(fd, maxBytes, text);
  close(fd);
  return error;
}

std::string writeFileWhole(const std::string& path, const std::string& text, Existing existing, bool privateFile) {
  if (path.empty()) return "no file name";
  if (path.back() == '/') return "it names a folder";
  struct stat target {};
  if (stat(path.c_str(), &target) == 0) {
    if (S_ISDIR(target.st_mode)) return "it is a folder";
    if (existing == Existing::keep) return "it already exists";
  }
  std::string temporary = folderOf(path) + "/.quirval-XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  mode_t mask = umask(0);
  umask(mask);
  const mode_t mode = privateFile ? 0600 : (0666 & ~mask);
  bool written = fchmod(fd, mode) == 0 && writeAll(fd, text) && fsync(fd) == 0;
  int error = errno;
  if (close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && existing == Existing::keep) {
    // link() puts the file in place only when nothing is there: no file written between the check
    // above and now is replaced.
    if (link(temporary.c_str(), path.c_str()) != 0) {
      error = errno;
      written = false;
      // A file system without hard links: checked once more, then renamed into place.
      const bool noLinks = error == EPERM || error == ENOTSUP || error == EMLINK;
      struct stat again {};
      if (noLinks && stat(path.c_str(), &again) == 0) {
        error = EEXIST;
      } else if (noLinks && rename(temporary.c_str(), path.c_str()) == 0) {
        written = true;
      } else if (noLinks) {
        error = errno;
      }
    }
    unlink(temporary.c_str());
    if (!written) return error == EEXIST ? "it already exists" : std::strerror(error);
    return {};
  }
  if (written && rename(temporary.c_str(), path.c_str()) != 0) {
    written = false;
    error = errno;
  }
  if (!written) {
    unlink(temporary.c_str());
    return std::strerror(error);
  }
  return {};
}

bool fileIdentity(const std::string& path, std::pair<unsigned long long, unsigned long long>& identity) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return false;
  identity = {static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino)};
  return true;
}
