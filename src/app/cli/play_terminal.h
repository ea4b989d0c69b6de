// The terminal game's output: lines and prompts on standard output, and on a live terminal the board
// kept in place at the bottom of the screen, redrawn there after each move.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Where the output goes and what it may contain.
struct Terminal {
  bool plain = false;         // one line per event: prompts end their line, no board, no escape sequences
  bool live = false;          // a terminal that takes colour and cursor movement
  bool unicode = false;       // chess symbols and an em dash rather than ASCII
  bool promptInline = false;  // the person types after the prompt, on its line (both ends are terminals)
  bool echoed = false;        // standard input is a terminal, which shows what is typed
  // On a live terminal: whether the last board drawn may still be redrawn, and how many rows the
  // cursor stands below its top.
  bool boardOnScreen = false;
  int32_t rowsBelowBoard = 0;
  int32_t promptWidth = 0;  // the columns of a prompt the cursor stands after, 0 at a line's start
  bool failed = false;      // a write failed; said on stderr once
};

// What the terminal is on standard output and input, for --plain, a forced symbol style (asked for,
// and unicode) and the environment (NO_COLOR, TERM, the locale).
Terminal openTerminal(bool plain, bool styleAsked, bool unicode);

// " — " in Unicode, " - " otherwise.
const char* dashOf(const Terminal& terminal);

// Writes one line (given without its end of line). False when the output failed.
bool writeLine(Terminal& terminal, std::string_view line);

// Writes lines that each end with '\n'.
bool writeLines(Terminal& terminal, std::string_view lines);

// Writes a prompt: on its own line, or followed by a space with the cursor after it.
bool writePrompt(Terminal& terminal, std::string_view prompt);

// Notes a typed line, which the terminal itself showed after the prompt.
void noteTypedLine(Terminal& terminal, std::string_view line);

// Starts a fresh line after a prompt that nothing followed (end of input, Ctrl-C); on a live terminal
// after Ctrl-C, the ^C the terminal showed is wiped.
bool endPromptLine(Terminal& terminal, bool afterInterrupt);

// Whether wipeBoard would wipe a board and the lines below it: a live terminal's last board, still
// on the screen.
bool boardWipeable(const Terminal& terminal);

// On a live terminal, wipes the last board drawn and everything below it, when it is still on the
// screen; what follows is written in its place.
bool wipeBoard(Terminal& terminal);

// Writes the lines of a board, which a live terminal may later wipe.
bool writeBoard(Terminal& terminal, std::string_view lines);
