// What the terminal game's terminal can show, from TERM's terminfo entry, COLORTERM and NO_COLOR.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/cli/play_board.h"

// The few capabilities of a compiled terminfo entry that the game's output depends on.
struct TerminfoEntry {
  bool found = false;
  int32_t colours = 0;            // max_colors, 0 when absent
  bool ansiCursorUp = false;      // parm_up_cursor is ESC [ n A
  bool ansiClearBelow = false;    // clr_eos is ESC [ J
  bool ansiClearLineEnd = false;  // clr_eol is ESC [ K
};

// Reads a compiled terminfo entry (the legacy format or the one with 32-bit numbers). found is false
// for anything that is not a whole, consistent entry.
TerminfoEntry readTerminfoEntry(std::string_view bytes);

// The entry of the terminal named, searched for as ncurses does: $TERMINFO, ~/.terminfo,
// $TERMINFO_DIRS, then the system's folders. A name that could leave those folders is not looked up.
TerminfoEntry findTerminfoEntry(std::string_view name);

// What the game may send to a terminal.
struct TerminalAbilities {
  SquareColours colours = SquareColours::none;
  bool movesCursor = false;  // ESC [ n A, ESC [ J and ESC [ K: the board redrawn in place, a ^C wiped
};

// From the environment's values (nullptr for an unset variable) and TERM's entry: nothing for
// NO_COLOR, no TERM or TERM=dumb; otherwise the entry's colours (256 for COLORTERM=truecolor or
// 24bit on an entry with colours) and its cursor movement when it is the ANSI one. Without an entry
// only COLORTERM's word says that the terminal is a modern one: then 256 colours and cursor movement.
TerminalAbilities abilitiesOf(const char* term, const char* colorTerm, const char* noColor, const TerminfoEntry& entry);
