// The one way messages quote outside text, so that no terminal or GUI is fed its control bytes.
#include "rules/quoted_text.h"

std::string quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string result(1, '"');
  for (const char c : text.substr(0, kQuotedTextLimit)) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': result += "\\\""; break;
      case '\\': result += "\\\\"; break;
      case '\n': result += "\\n"; break;
      case '\r': result += "\\r"; break;
      case '\t': result += "\\t"; break;
      default:
        if (byte >= 0x20 && byte <= 0x7E) {
          result += c;
        } else {
          result += "\\x";
          result += kHex[byte >> 4];
          result += kHex[byte & 15];
        }
    }
  }
  result += '"';
  if (text.size() > kQuotedTextLimit) result += "... (" + std::to_string(text.size()) + " bytes)";
  return result;
}
