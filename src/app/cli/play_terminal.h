// The terminal game's output: lines and prompts on standard output, and on a live terminal the board
// kept in place at the bottom of the screen, redrawn there after each move.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/cli/play_board.h"

// Where the output goes and what it may contain. Only the functions below change it.
struct Terminal {
  bool plain = false;    // one line per event: prompts end their line, no board, no escape sequences
  bool unicode = false;  // chess symbols and an em dash rather than ASCII
  SquareColours colours = SquareColours::none;  // what the terminal's entry says it can show
  bool movesCursor = false;                     // the terminal takes ANSI cursor movement
  bool promptInline = false;  // the person types after the prompt, on its line (both ends are terminals)
  bool echoed = false;        // standard input is a terminal, which shows what is typed
  bool utf8 = false;          // the environment's locale writes UTF-8
  // Whether the last board drawn may still be redrawn: every row below its top counted, at the
  // terminal's width then.
  bool boardOnScreen = false;
  int32_t rowsBelowBoard = 0;
  int32_t countedAtWidth = 0;
  std::string prompt;   // the prompt the cursor stands after with its space, empty at a line's start
  bool failed = false;  // a write failed; said on stderr once
};

// What the terminal is on standard output and input, for --plain, a forced symbol style (asked for,
// and unicode) and the environment (NO_COLOR, TERM and its terminfo entry, COLORTERM, the locale).
Terminal openTerminal(bool plain, bool styleAsked, bool unicode);

// How a board is drawn there: its symbols, and its squares' colours.
BoardLook boardLookOf(const Terminal& terminal);

// Whether the last board is wiped and drawn again in its place rather than below: a terminal that
// takes cursor movement and shows nothing but this output and what is typed into it.
bool redrawsInPlace(const Terminal& terminal);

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

// Notes a line the terminal showed but the program did not keep (one too long): its rows are not
// known, so the board above stays where it is and the next one is drawn below.
void noteUncountedLine(Terminal& terminal);

// Starts a fresh line after a prompt that nothing followed (end of input, Ctrl-C); on a terminal that
// moves the cursor, after Ctrl-C, the ^C the terminal showed is wiped.
bool endPromptLine(Terminal& terminal, bool afterInterrupt);

// Whether wipeBoard would wipe a board and the lines below it: the last board, still on the screen
// with every row below it counted.
bool boardWipeable(const Terminal& terminal);

// Wipes the last board drawn and everything below it, when boardWipeable; what follows is written in
// its place.
bool wipeBoard(Terminal& terminal);

// Writes the lines of a board, which wipeBoard may later wipe.
bool writeBoard(Terminal& terminal, std::string_view lines);

// Writes the lines of a board that is not the game's (one looked back on): the game's board above it
// stays the one redrawn, these lines counted below it.
bool writeOtherBoard(Terminal& terminal, std::string_view lines);

// Leaves the last board and everything under it on the screen: the next board is drawn below.
void leaveBoard(Terminal& terminal);

// The columns of the terminal on standard output; 80 when it says nothing (not a terminal).
int32_t terminalColumns();
