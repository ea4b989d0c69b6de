// What play sends to a terminal: the colours and cursor movement its terminfo entry, COLORTERM and
// NO_COLOR allow, and compiled entries read in both of ncurses's formats, damaged ones as none.
#include "app/cli/play_terminfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kMaxColours = 13, kClearLineEnd = 6, kClearBelow = 7, kParmUpCursor = 114;

// A compiled entry as tic writes one: numbers of 16 bits, or of 32 (wideNumbers); the strings at
// their capabilities' positions; -1 for a number absent.
std::string compiledEntry(bool wideNumbers, int32_t colours,
                          const std::vector<std::pair<int32_t, std::string>>& strings) {
  std::string bytes;
  const auto put = [&bytes](int64_t value, int32_t size) {
    for (int32_t k = 0; k < size; ++k) bytes += static_cast<char>((value >> 8 * k) & 0xff);
  };
  const std::string names = "fixture|a terminal of the test";
  constexpr int32_t kNumbers = 15, kStrings = kParmUpCursor + 1, kBools = 3;
  std::vector<int32_t> offsets(kStrings, -1);
  std::string table;
  for (const auto& [index, text] : strings) {
    offsets[static_cast<size_t>(index)] = static_cast<int32_t>(table.size());
    table += text + '\0';
  }
  put(wideNumbers ? 01036 : 0432, 2);
  put(static_cast<int64_t>(names.size()) + 1, 2);
  put(kBools, 2);
  put(kNumbers, 2);
  put(kStrings, 2);
  put(static_cast<int64_t>(table.size()), 2);
  bytes += names + '\0';
  bytes += std::string(kBools, '\1');
  if (bytes.size() % 2 != 0) bytes += '\0';
  for (int32_t k = 0; k < kNumbers; ++k) put(k == kMaxColours ? colours : -1, wideNumbers ? 4 : 2);
  for (const int32_t offset : offsets) put(offset, 2);
  return bytes + table;
}

const std::vector<std::pair<int32_t, std::string>> kAnsiStrings = {
    {kClearLineEnd, "\x1b[K"}, {kClearBelow, "\x1b[J$<50>"}, {kParmUpCursor, "\x1b[%p1%dA"}};

// A fresh folder of the test's own, removed with everything in it at the end.
struct TemporaryFolder {
  std::filesystem::path path;
  TemporaryFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "quirval-terminfo-XXXXXX").string();
    if (mkdtemp(name.data()) != nullptr) path = name;
  }
  ~TemporaryFolder() {
    if (!path.empty()) std::filesystem::remove_all(path);
  }
  void write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories((path / relative).parent_path());
    std::ofstream(path / relative, std::ios::binary) << bytes;
  }
};

// Sets (or with nullopt unsets) an environment variable for the scope, then puts it back.
struct EnvironmentVariable {
  std::string name;
  std::optional<std::string> before;
  EnvironmentVariable(std::string variable, const std::optional<std::string>& value) : name(std::move(variable)) {
    if (const char* old = std::getenv(name.c_str()); old != nullptr) before = old;
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  ~EnvironmentVariable() {
    if (before) {
      setenv(name.c_str(), before->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
};

TEST(PlayTerminal, ColoursAndCursorMovementFollowTheTerminal) {
  // The system's entries only: no entry of a home folder or a TERMINFO of the person running the test.
  const TemporaryFolder home;
  const EnvironmentVariable homeVariable("HOME", home.path.string()), own("TERMINFO", std::nullopt),
      dirs("TERMINFO_DIRS", std::nullopt);
  struct Case {
    const char* term;  // nullptr: unset
    const char* colorTerm;
    const char* noColor;
    SquareColours colours;
    bool movesCursor;
  };
  const Case cases[] = {
      {"xterm-256color", nullptr, nullptr, SquareColours::palette256, true},
      {"xterm", nullptr, nullptr, SquareColours::eight, true},
      {"xterm", "truecolor", nullptr, SquareColours::palette256, true},
      {"xterm", "yes", nullptr, SquareColours::eight, true},
      {"linux", nullptr, nullptr, SquareColours::eight, true},
      {"vt100", nullptr, nullptr, SquareColours::none, true},
      {"vt100", "truecolor", nullptr, SquareColours::none, true},  // COLORTERM adds no colours to an entry without
      {"vt52", nullptr, nullptr, SquareColours::none, false},      // its cursor movement is not ANSI's
      {"dumb", "truecolor", nullptr, SquareColours::none, false},
      {nullptr, nullptr, nullptr, SquareColours::none, false},
      {"", "24bit", nullptr, SquareColours::none, false},
      {"xterm-256color", nullptr, "1", SquareColours::none, false},
      {"xterm-256color", "truecolor", "", SquareColours::palette256, true},  // an empty NO_COLOR is none
      {"no-such-terminal", nullptr, nullptr, SquareColours::none, false},
      {"no-such-terminal", "24bit", nullptr, SquareColours::palette256, true},
      {"../x/xterm-256color", nullptr, nullptr, SquareColours::none, false},  // no path out of the folders
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("TERM=") + (c.term ? c.term : "(unset)") + " COLORTERM=" +
                 (c.colorTerm ? c.colorTerm : "(unset)") + " NO_COLOR=" + (c.noColor ? c.noColor : "(unset)"));
    const TerminfoEntry entry = c.term == nullptr ? TerminfoEntry{} : findTerminfoEntry(c.term);
    const TerminalAbilities abilities = abilitiesOf(c.term, c.colorTerm, c.noColor, entry);
    EXPECT_EQ(abilities.colours, c.colours);
    EXPECT_EQ(abilities.movesCursor, c.movesCursor);
  }
}

TEST(PlayTerminal, CompiledEntriesInBothFormatsAndDamagedOnes) {
  const std::string legacy = compiledEntry(false, 8, kAnsiStrings);
  const TerminfoEntry read = readTerminfoEntry(legacy);
  EXPECT_TRUE(read.found);
  EXPECT_EQ(read.colours, 8);
  EXPECT_TRUE(read.ansiCursorUp && read.ansiClearBelow && read.ansiClearLineEnd);
  // Direct colour's 16777216 colours need the format with 32-bit numbers.
  EXPECT_EQ(readTerminfoEntry(compiledEntry(true, 0x1000000, kAnsiStrings)).colours, 0x1000000);
  const TerminfoEntry bare = readTerminfoEntry(compiledEntry(false, -1,
                                                             {{kParmUpCursor,
                                                               "\x1b"
                                                               "A"}}));
  EXPECT_TRUE(bare.found);
  EXPECT_EQ(bare.colours, 0);
  EXPECT_FALSE(bare.ansiCursorUp || bare.ansiClearBelow || bare.ansiClearLineEnd);
  // Every entry cut short, and a string whose offset runs past the table, read as no entry or no string.
  for (size_t size = 0; size < legacy.size(); ++size) {
    EXPECT_FALSE(readTerminfoEntry(legacy.substr(0, size)).found) << size << " bytes";
  }
  std::string unterminated = legacy;
  unterminated.back() = 'A';  // the last string, ESC [ %p1%d A, loses its end
  EXPECT_FALSE(readTerminfoEntry(unterminated).ansiCursorUp);
  std::string badMagic = legacy;
  badMagic[0] = 0x1b;
  EXPECT_FALSE(readTerminfoEntry(badMagic).found);

  // Looked up as ncurses does: TERMINFO first, under the name's first letter or its hexadecimal code.
  const TemporaryFolder folder;
  folder.write("f/fixture", legacy);
  folder.write("68/hexfixture", compiledEntry(false, 256, kAnsiStrings));
  folder.write("b/broken", legacy.substr(0, 20));
  const EnvironmentVariable own("TERMINFO", folder.path.string());
  EXPECT_EQ(findTerminfoEntry("fixture").colours, 8);
  EXPECT_EQ(findTerminfoEntry("hexfixture").colours, 256);
  EXPECT_FALSE(findTerminfoEntry("broken").found);
  EXPECT_FALSE(findTerminfoEntry("./fixture").found);
  const EnvironmentVariable dirs("TERMINFO_DIRS", folder.path.string());
  const EnvironmentVariable none("TERMINFO", std::nullopt);
  EXPECT_EQ(findTerminfoEntry("fixture").colours, 8);
}

}  // namespace
