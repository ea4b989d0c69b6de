// Any bytes as the terminal game's standard input, in reads of any size up to the program's own:
// the lines taken are exactly the input's lines, those too long dropped whole, each said once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/play_input.h"

namespace {

// A line as the game takes it, or the mark of one dropped for its length.
struct Taken {
  bool overlong = false;
  std::string line;
  bool operator==(const Taken&) const = default;
};

std::string withoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return std::string(line);
}

// What the input's lines should come out as: split at each line break, a last line without one too.
std::vector<Taken> expectedLines(std::string_view input) {
  std::vector<Taken> lines;
  while (!input.empty()) {
    const size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    if (line.size() > kMaxTypedLineLength) {
      lines.push_back({true, {}});
    } else {
      lines.push_back({false, withoutCarriageReturn(line)});
    }
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t readSize = 1 + (static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8) % kTypedReadSize;
  const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
  // As waitForLine does: the lines already whole first, then the next read.
  LineReader reader;
  std::vector<Taken> taken;
  std::string line;
  for (size_t at = 0; at < input.size(); at += readSize) {
    while (takeTypedLine(reader, line)) taken.push_back({false, line});
    const std::string_view bytes = input.substr(at, readSize);
    if (addTypedBytes(reader, bytes.data(), bytes.size())) taken.push_back({true, {}});
    if (reader.pending.size() > kMaxTypedLineLength + kTypedReadSize) std::abort();
  }
  while (takeTypedLine(reader, line)) taken.push_back({false, line});
  if (reader.skipping) {
    taken.push_back({true, {}});
  } else if (!reader.pending.empty()) {
    taken.push_back({false, withoutCarriageReturn(reader.pending)});
  }
  if (taken != expectedLines(input)) std::abort();
  return 0;
}
