// Output for the terminal game: every write flushed and checked; on a live terminal the rows below
// the board counted, so that the next move can redraw the board where it stands.
#include "app/cli/play_terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/cli/common.h"

namespace {

// Whether the locale of the environment writes UTF-8. The program's own locale stays "C".
bool localeIsUtf8() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::setlocale(LC_CTYPE, "C");
  return utf8;
}

// The terminal's size in columns and rows; 80 by 24 when it says nothing.
void terminalSize(int32_t& columns, int32_t& rows) {
  winsize size{};
  const bool known = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0;
  columns = known ? size.ws_col : 80;
  rows = known ? size.ws_row : 24;
}

// The columns text takes: a column for each character (UTF-8 continuation bytes add none), two for a
// control character shown as ^X, a tab to the next multiple of eight.
int32_t widthOf(std::string_view text, int32_t column) {
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte == '\t') {
      column = (column / 8 + 1) * 8;
    } else if (byte < 0x20 || byte == 0x7f) {
      column += 2;
    } else if ((byte & 0xc0) != 0x80) {
      ++column;
    }
  }
  return column;
}

// The rows a line of that many columns fills, its end of line included.
int32_t rowsOf(int32_t columns) {
  int32_t width = 0, rows = 0;
  terminalSize(width, rows);
  return columns <= 0 ? 1 : (columns + width - 1) / width;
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

void countRows(Terminal& terminal, int32_t rows) {
  if (terminal.boardOnScreen) terminal.rowsBelowBoard += rows;
}

}  // namespace

Terminal openTerminal(bool plain, bool styleAsked, bool unicode) {
  Terminal terminal;
  const bool outputIsTerminal = isatty(STDOUT_FILENO) == 1;
  const char* noColor = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  terminal.plain = plain;
  terminal.live = !plain && outputIsTerminal && (noColor == nullptr || noColor[0] == '\0') && term != nullptr &&
                  std::strcmp(term, "dumb") != 0;
  terminal.unicode = styleAsked ? unicode : localeIsUtf8();
  terminal.echoed = isatty(STDIN_FILENO) == 1;
  terminal.promptInline = !plain && outputIsTerminal && terminal.echoed;
  return terminal;
}

const char* dashOf(const Terminal& terminal) { return terminal.unicode ? " \u2014 " : " - "; }

bool writeLine(Terminal& terminal, std::string_view line) {
  std::string text(line);
  text += '\n';
  countRows(terminal, rowsOf(widthOf(line, 0)));
  return write(terminal, text);
}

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
  std::string text(prompt);
  text += ' ';
  terminal.promptWidth = widthOf(text, 0);
  return write(terminal, text);
}

void noteTypedLine(Terminal& terminal, std::string_view line) {
  if (!terminal.promptInline) return;
  countRows(terminal, rowsOf(widthOf(line, terminal.promptWidth)));
  terminal.promptWidth = 0;
}

bool endPromptLine(Terminal& terminal, bool afterInterrupt) {
  if (terminal.promptWidth > 0) {
    // The cursor stands after the prompt (and any ^C): the next output starts below.
    countRows(terminal, 1);
    terminal.promptWidth = 0;
    return write(terminal, "\n");
  }
  if (!afterInterrupt || !terminal.echoed) return true;
  // The terminal showed ^C at the start of an empty line.
  if (terminal.live) return write(terminal, "\r\x1b[K");
  return write(terminal, "\n");
}

bool boardWipeable(const Terminal& terminal) {
  if (!terminal.live || !terminal.boardOnScreen) return false;
  int32_t columns = 0, rows = 0;
  terminalSize(columns, rows);
  // A board scrolled out of sight stays where it is; the next one is drawn below.
  return terminal.rowsBelowBoard < rows;
}

bool wipeBoard(Terminal& terminal) {
  const bool wipeable = boardWipeable(terminal);
  terminal.boardOnScreen = false;
  if (!wipeable) return true;
  std::string moves = "\r";
  if (terminal.rowsBelowBoard > 0) moves += "\x1b[" + std::to_string(terminal.rowsBelowBoard) + "A";
  moves += "\x1b[J";
  terminal.promptWidth = 0;
  return write(terminal, moves);
}

bool writeBoard(Terminal& terminal, std::string_view lines) {
  if (!writeLines(terminal, lines)) return false;
  if (terminal.live) {
    terminal.boardOnScreen = true;
    terminal.rowsBelowBoard = 0;
    for (const char c : lines) terminal.rowsBelowBoard += c == '\n' ? 1 : 0;
  }
  return true;
}
