// quirval-cli uci: the computer opponent behind the Universal Chess Interface.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string_view>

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
