// Any bytes as a UCI session, driven in-process through the same loop as quirval-cli uci.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/cli/uci.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  runUciLoop(in, out);
  return 0;
}
