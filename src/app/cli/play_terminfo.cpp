// terminfo's compiled entries read directly: the header, the numbers and the strings the game needs.
// Every size and offset is checked against the file, so a damaged entry reads as none.
#include "app/cli/play_terminfo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kLegacyMagic = 0432;     // numbers of 16 bits
constexpr int32_t kExtendedMagic = 01036;  // numbers of 32 bits
// Positions in terminfo's fixed order of capabilities.
constexpr int32_t kMaxColours = 13;
constexpr int32_t kClearLineEnd = 6;
constexpr int32_t kClearBelow = 7;
constexpr int32_t kParmUpCursor = 114;
// Compiled entries are at most 32 KiB.
constexpr size_t kMaxEntrySize = 32768;

int32_t littleEndian(std::string_view bytes, size_t at, size_t size) {
  uint32_t value = 0;
  for (size_t k = 0; k < size; ++k) value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + k])) << 8 * k;
  if (size == 2) return static_cast<int16_t>(value);
  return static_cast<int32_t>(value);
}

// The string capability at index, without its padding; empty when absent or cancelled.
std::string_view stringCapability(std::string_view offsets, std::string_view table, int32_t index) {
  if (static_cast<size_t>(index) * 2 + 2 > offsets.size()) return {};
  const int32_t offset = littleEndian(offsets, static_cast<size_t>(index) * 2, 2);
  if (offset < 0 || static_cast<size_t>(offset) >= table.size()) return {};
  const std::string_view rest = table.substr(static_cast<size_t>(offset));
  const size_t end = rest.find('\0');
  return end == std::string_view::npos ? std::string_view{} : rest.substr(0, end);
}

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

bool readFile(const std::string& path, std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  bytes.resize(kMaxEntrySize + 1);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return !failed && bytes.size() <= kMaxEntrySize;
}

bool isSet(const char* variable) { return variable != nullptr && variable[0] != '\0'; }

// The folders to search, in ncurses's order; an empty part of TERMINFO_DIRS stands for the system's.
std::vector<std::string> terminfoFolders() {
  static constexpr const char* kSystemFolders[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
  std::vector<std::string> folders;
  if (const char* own = std::getenv("TERMINFO"); isSet(own)) folders.emplace_back(own);
  if (const char* home = std::getenv("HOME"); isSet(home)) folders.push_back(std::string(home) + "/.terminfo");
  bool systemListed = false;
  if (const char* dirs = std::getenv("TERMINFO_DIRS"); isSet(dirs)) {
    const std::string_view list(dirs);
    for (size_t start = 0; start <= list.size();) {
      const size_t end = std::min(list.find(':', start), list.size());
      const std::string_view folder = list.substr(start, end - start);
      if (folder.empty()) {
        folders.insert(folders.end(), std::begin(kSystemFolders), std::end(kSystemFolders));
        systemListed = true;
      } else {
        folders.emplace_back(folder);
      }
      start = end + 1;
    }
  }
  if (!systemListed) folders.insert(folders.end(), std::begin(kSystemFolders), std::end(kSystemFolders));
  return folders;
}

bool isWord(const char* variable, const char* word) { return variable != nullptr && std::strcmp(variable, word) == 0; }

}  // namespace

TerminfoEntry readTerminfoEntry(std::string_view bytes) {
  TerminfoEntry entry;
  if (bytes.size() < 12) return entry;
  const int32_t magic = littleEndian(bytes, 0, 2);
  if (magic != kLegacyMagic && magic != kExtendedMagic) return entry;
  const size_t numberSize = magic == kExtendedMagic ? 4 : 2;
  const int32_t namesSize = littleEndian(bytes, 2, 2), boolCount = littleEndian(bytes, 4, 2);
  const int32_t numberCount = littleEndian(bytes, 6, 2), stringCount = littleEndian(bytes, 8, 2);
  const int32_t tableSize = littleEndian(bytes, 10, 2);
  if (namesSize < 0 || boolCount < 0 || numberCount < 0 || stringCount < 0 || tableSize < 0) return entry;
  size_t at = 12 + static_cast<size_t>(namesSize) + static_cast<size_t>(boolCount);
  at += at % 2;  // the numbers start on an even byte
  const size_t numbersAt = at;
  at += static_cast<size_t>(numberCount) * numberSize;
  const size_t offsetsAt = at;
  at += static_cast<size_t>(stringCount) * 2;
  if (at + static_cast<size_t>(tableSize) > bytes.size()) return entry;
  entry.found = true;
  if (numberCount > kMaxColours) {
    entry.colours = std::max(0, littleEndian(bytes, numbersAt + kMaxColours * numberSize, numberSize));
  }
  const std::string_view offsets = bytes.substr(offsetsAt, static_cast<size_t>(stringCount) * 2);
  const std::string_view table = bytes.substr(at, static_cast<size_t>(tableSize));
  entry.ansiCursorUp = startsWith(stringCapability(offsets, table, kParmUpCursor), "\x1b[%p1%dA");
  entry.ansiClearBelow = startsWith(stringCapability(offsets, table, kClearBelow), "\x1b[J");
  entry.ansiClearLineEnd = startsWith(stringCapability(offsets, table, kClearLineEnd), "\x1b[K");
  return entry;
}

TerminfoEntry findTerminfoEntry(std::string_view name) {
  if (name.empty() || name.size() > 128 || name.find('/') != std::string_view::npos || name.front() == '.') return {};
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name.front()));
  for (const std::string& folder : terminfoFolders()) {
    // Entries are filed under their first letter, or its hexadecimal code where file names ignore case.
    for (const std::string& subfolder : {std::string(1, name.front()), std::string(hex)}) {
      std::string bytes;
      if (!readFile(folder + "/" + subfolder + "/" + std::string(name), bytes)) continue;
      return readTerminfoEntry(bytes);
    }
  }
  return {};
}

TerminalAbilities abilitiesOf(const char* term, const char* colorTerm, const char* noColor,
                              const TerminfoEntry& entry) {
  TerminalAbilities abilities;
  if (isSet(noColor) || !isSet(term) || std::strcmp(term, "dumb") == 0) return abilities;
  const bool trueColour = isWord(colorTerm, "truecolor") || isWord(colorTerm, "24bit");
  if (!entry.found) {
    if (trueColour) abilities = TerminalAbilities{SquareColours::palette256, true};
    return abilities;
  }
  if (entry.colours >= 256 || (entry.colours >= 8 && trueColour)) {
    abilities.colours = SquareColours::palette256;
  } else if (entry.colours >= 8) {
    abilities.colours = SquareColours::eight;
  }
  abilities.movesCursor = entry.ansiCursorUp && entry.ansiClearBelow && entry.ansiClearLineEnd;
  return abilities;
}
