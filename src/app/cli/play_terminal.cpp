// Output for the terminal game: every write flushed and checked; where the board is redrawn in place,
// the rows below it counted as the terminal lays the text out at its width, so that the next move
// can redraw the board where it stands.
#include "app/cli/play_terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <wchar.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/cli/common.h"
#include "app/cli/play_terminfo.h"

namespace {

// The environment's character type locale, for the columns a character takes; the program's own
// locale stays "C". Made once, kept to the end.
locale_t environmentLocale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  return locale;
}

// Whether the locale of the environment writes UTF-8.
bool localeIsUtf8() {
  const locale_t locale = environmentLocale();
  return locale != static_cast<locale_t>(0) && std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
}

// The terminal's size in columns and rows; 80 by 24 when it says nothing.
void terminalSize(int32_t& columns, int32_t& rows) {
  winsize size{};
  const bool known = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0;
  columns = known ? size.ws_col : 80;
  rows = known ? size.ws_row : 24;
}

int32_t terminalWidth() {
  int32_t columns = 0, rows = 0;
  terminalSize(columns, rows);
  return columns;
}

// The columns the character of UTF-8 text at `at` takes, its bytes in `length`; -1 when that is not
// known (not UTF-8, or a character the locale does not know).
int32_t characterColumns(std::string_view text, size_t at, size_t& length) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
  if (lead >= 0xf8 || length == 1 || at + length > text.size()) return -1;
  char32_t code = lead & (0x7f >> length);
  for (size_t k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xc0) != 0x80) return -1;
    code = code << 6 | (next & 0x3f);
  }
  const locale_t before = uselocale(environmentLocale());
  const int columns = wcwidth(static_cast<wchar_t>(code));
  uselocale(before);
  return columns;
}

// Where text leaves the cursor as the terminal lays it out in `width` columns: the rows it has
// filled, the column it stands at. A character that does not fit on the row goes to the next one.
struct Layout {
  int32_t width = 80;
  int32_t rows = 1;
  int32_t column = 0;
  bool known = true;
};

void place(Layout& layout, int32_t columns) {
  if (columns <= 0) return;
  if (layout.column + columns > layout.width) {
    ++layout.rows;
    layout.column = 0;
  }
  layout.column += columns;
}

// Lays text out: a tab to the next multiple of eight (never past the row's last column), a control
// character as the terminal echoes it (^X), UTF-8 at the locale's widths; in the program's own output
// (withEscapes) an escape sequence takes no room.
void layOut(Layout& layout, std::string_view text, bool withEscapes) {
  for (size_t at = 0; at < text.size();) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    if (withEscapes && byte == 0x1b && at + 1 < text.size() && text[at + 1] == '[') {
      length = 2;
      while (at + length < text.size() && (text[at + length] < 0x40 || text[at + length] > 0x7e)) ++length;
      ++length;
    } else if (byte == '\t') {
      if (layout.column < layout.width) layout.column = std::min((layout.column / 8 + 1) * 8, layout.width - 1);
    } else if (byte < 0x20 || byte == 0x7f) {
      place(layout, 1);
      place(layout, 1);
    } else if (byte < 0x80) {
      place(layout, 1);
    } else {
      const int32_t columns = characterColumns(text, at, length);
      if (columns < 0) layout.known = false;
      place(layout, columns);
    }
    at += length;
  }
}

// The rows a line of text fills on a terminal of that width, its end of line included; -1 when not
// known.
int32_t rowsOf(const Terminal& terminal, std::string_view text, bool withEscapes, int32_t width) {
  Layout layout;
  layout.width = width;
  layout.known = terminal.utf8 || std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
  if (layout.known) layOut(layout, text, withEscapes);
  return layout.known ? layout.rows : -1;
}

bool write(Terminal& terminal, std::string_view text) {
  if (terminal.failed) return false;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    reportWriteFailure(errno);
    terminal.failed = true;
    return false;
  }
  return true;
}

// Adds rows below the board; rows of unknown number, or counted at another width than the board's,
// leave it where it is.
void countRows(Terminal& terminal, int32_t rows) {
  if (!terminal.boardOnScreen) return;
  if (rows < 0 || terminalWidth() != terminal.countedAtWidth) {
    terminal.boardOnScreen = false;
    return;
  }
  terminal.rowsBelowBoard += rows;
}

bool writeCountedLine(Terminal& terminal, std::string_view line, bool withEscapes) {
  std::string text(line);
  text += '\n';
  countRows(terminal, rowsOf(terminal, line, withEscapes, terminalWidth()));
  return write(terminal, text);
}

}  // namespace

Terminal openTerminal(bool plain, bool styleAsked, bool unicode) {
  Terminal terminal;
  const bool outputIsTerminal = isatty(STDOUT_FILENO) == 1;
  terminal.plain = plain;
  if (!plain && outputIsTerminal) {
    const char* term = std::getenv("TERM");
    const TerminfoEntry entry = term == nullptr ? TerminfoEntry{} : findTerminfoEntry(term);
    const TerminalAbilities abilities = abilitiesOf(term, std::getenv("COLORTERM"), std::getenv("NO_COLOR"), entry);
    terminal.colours = abilities.colours;
    terminal.movesCursor = abilities.movesCursor;
  }
  terminal.utf8 = localeIsUtf8();
  terminal.unicode = styleAsked ? unicode : terminal.utf8;
  terminal.echoed = isatty(STDIN_FILENO) == 1;
  terminal.promptInline = !plain && outputIsTerminal && terminal.echoed;
  return terminal;
}

BoardLook boardLookOf(const Terminal& terminal) { return BoardLook{terminal.unicode, terminal.colours}; }

// Only with the typed lines on the same terminal: what is typed into a program feeding this one
// (cat | quirval-cli play) shows there too, in rows nobody can count.
bool redrawsInPlace(const Terminal& terminal) { return terminal.movesCursor && terminal.promptInline; }

const char* dashOf(const Terminal& terminal) { return terminal.unicode ? " \u2014 " : " - "; }

bool writeLine(Terminal& terminal, std::string_view line) { return writeCountedLine(terminal, line, false); }

bool writeLines(Terminal& terminal, std::string_view lines) {
  for (size_t start = 0; start < lines.size();) {
    const size_t end = lines.find('\n', start);
    if (end == std::string_view::npos) return writeLine(terminal, lines.substr(start));
    if (!writeLine(terminal, lines.substr(start, end - start))) return false;
    start = end + 1;
  }
  return !terminal.failed;
}

bool writePrompt(Terminal& terminal, std::string_view prompt) {
  if (!terminal.promptInline) return writeLine(terminal, prompt);
  terminal.prompt = std::string(prompt) + ' ';
  return write(terminal, terminal.prompt);
}

void noteTypedLine(Terminal& terminal, std::string_view line) {
  if (!terminal.promptInline) return;
  countRows(terminal, rowsOf(terminal, terminal.prompt + std::string(line), false, terminalWidth()));
  terminal.prompt.clear();
}

void noteUncountedLine(Terminal& terminal) {
  terminal.prompt.clear();
  terminal.boardOnScreen = false;
}

bool endPromptLine(Terminal& terminal, bool afterInterrupt) {
  if (!terminal.prompt.empty()) {
    // The cursor stands after the prompt (and any ^C): the next output starts below.
    const std::string shown = terminal.prompt + (afterInterrupt && terminal.echoed ? "^C" : "");
    countRows(terminal, rowsOf(terminal, shown, false, terminalWidth()));
    terminal.prompt.clear();
    return write(terminal, "\n");
  }
  if (!afterInterrupt || !terminal.echoed) return true;
  // The terminal showed ^C at the start of an empty line.
  if (terminal.movesCursor) return write(terminal, "\r\x1b[K");
  countRows(terminal, 1);
  return write(terminal, "\n");
}

bool boardWipeable(const Terminal& terminal) {
  if (!redrawsInPlace(terminal) || !terminal.boardOnScreen) return false;
  int32_t columns = 0, rows = 0;
  terminalSize(columns, rows);
  // A board scrolled out of sight stays where it is; the next one is drawn below. So does one whose
  // rows were counted at another width: the terminal may have laid them out anew.
  return terminal.rowsBelowBoard < rows && columns == terminal.countedAtWidth;
}

bool wipeBoard(Terminal& terminal) {
  const bool wipeable = boardWipeable(terminal);
  terminal.boardOnScreen = false;
  if (!wipeable) return true;
  std::string moves = "\r";
  if (terminal.rowsBelowBoard > 0) moves += "\x1b[" + std::to_string(terminal.rowsBelowBoard) + "A";
  moves += "\x1b[J";
  terminal.prompt.clear();
  return write(terminal, moves);
}

bool writeBoard(Terminal& terminal, std::string_view lines) {
  terminal.boardOnScreen = false;
  const int32_t width = terminalWidth();
  int32_t rows = 0;
  bool known = true;
  for (size_t start = 0; start < lines.size();) {
    const size_t end = std::min(lines.find('\n', start), lines.size());
    const std::string_view line = lines.substr(start, end - start);
    const int32_t lineRows = rowsOf(terminal, line, true, width);
    known = known && lineRows >= 0;
    rows += lineRows;
    if (!writeCountedLine(terminal, line, true)) return false;
    start = end + 1;
  }
  if (redrawsInPlace(terminal) && known) {
    terminal.boardOnScreen = true;
    terminal.rowsBelowBoard = rows;
    terminal.countedAtWidth = width;
  }
  return true;
}

bool writeOtherBoard(Terminal& terminal, std::string_view lines) {
  for (size_t start = 0; start < lines.size();) {
    const size_t end = std::min(lines.find('\n', start), lines.size());
    if (!writeCountedLine(terminal, lines.substr(start, end - start), true)) return false;
    start = end + 1;
  }
  return true;
}

void leaveBoard(Terminal& terminal) { terminal.boardOnScreen = false; }

int32_t terminalColumns() { return terminalWidth(); }
