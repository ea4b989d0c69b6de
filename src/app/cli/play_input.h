// The terminal game's input: typed lines read from standard input with a time limit, and Ctrl-C.
#pragma once

#include <cstdint>
#include <string>

// What waiting for a line gave.
enum class InputEvent { line, overlongLine, timeout, end, interrupt, failed };

// The bytes read from standard input that do not yet make a whole line.
struct LineReader {
  std::string pending;
  bool ended = false;     // end of input (or a failed read) seen
  bool skipping = false;  // inside a line too long to keep, dropped up to its end
  int error = 0;          // the errno of a read that failed (failed), 0 when none did
};

// Lines longer than this are dropped whole (overlongLine) rather than stored.
constexpr size_t kMaxTypedLineLength = 4096;
// The most bytes one read of standard input takes.
constexpr size_t kTypedReadSize = 4096;

// Takes the first whole line out of the pending bytes, without its end of line (nor a carriage
// return before it); false when there is none yet.
bool takeTypedLine(LineReader& reader, std::string& line);

// Adds the bytes of one read (at most kTypedReadSize) to the pending ones; a line that grows past
// kMaxTypedLineLength is dropped up to its end. True when such a line has ended; what followed it in
// the read waits, unread, for the next call.
bool addTypedBytes(LineReader& reader, const char* bytes, size_t count);

// Ctrl-C (SIGINT) from now on only sets a flag, which the waits for input read. Outside those waits
// the signal is held back, so that none is lost between a test of the flag and the next wait. A
// SIGINT ignored when the program started stays ignored.
void catchInterrupts();

// Waits up to timeoutMs milliseconds (forever when negative) for the next line of standard input and
// puts it in line, without its end of line (a carriage return before it is dropped too). A last
// line without an end of line counts as a line. After the end of input a wait with a time limit
// still waits its time, so that the pace of a game that no line can stop stays the same. interrupt
// when Ctrl-C was pressed before or during the wait; failed when standard input cannot be read (a
// folder, a closed or write-only descriptor), the errno in reader.error, what came before it dropped.
InputEvent waitForLine(LineReader& reader, int32_t timeoutMs, std::string& line);

// Ends the program as an interrupt does by default (the status a shell reads as Ctrl-C).
[[noreturn]] void endByInterrupt();
