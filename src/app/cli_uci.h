// quirval-cli uci: the computer opponent behind the Universal Chess Interface.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "chess/game_context.h"

// What the engine keeps between commands: the position set by the last position command (its turn
// started), or none when that command was refused; and the answer held back by go infinite or go
// ponder until stop or ponderhit.
struct UciSession {
  GameContext game;
  bool hasPosition = true;
  bool waitingForStop = false;
  std::string heldAnswer;
  int32_t multiPv = 1;  // the MultiPV option: how many moves a go answer names
};

// The start position, nothing held back.
void initUciSession(UciSession& session);

// Handles one command line, appending the answer lines (each ending in '\n') to out. Returns false
// when the line is quit.
bool handleUciLine(UciSession& session, std::string_view line, std::string& out);

// Lines longer than this are ignored (with an info string) rather than stored.
constexpr size_t kMaxUciLineLength = 65536;

// Why the loop over command lines ended; error is the errno of a failed read or write (0 when unknown).
struct UciLoopEnd {
  enum class Reason { quit, endOfInput, inputFailed, outputFailed } reason;
  int error = 0;
};

// Reads command lines from in until quit, the end of the input or a failed read, writing each answer
// line to out and flushing it; stops as soon as out fails.
UciLoopEnd runUciLoop(std::istream& in, std::ostream& out);

// quirval-cli uci: the loop over standard input and output.
int runUci(std::span<const std::string_view> args);
