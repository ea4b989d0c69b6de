// The one way outside text is split, read as a number and quoted, so that no terminal or GUI is fed
// its control bytes.
#include "rules/outside_text.h"

std::string quotedOutsideText(std::string_view text) {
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

std::string lowerCaseAscii(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

std::vector<std::string_view> splitWords(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && separators.find(text[i]) != std::string_view::npos) ++i;
    const size_t start = i;
    while (i < text.size() && separators.find(text[i]) == std::string_view::npos) ++i;
    // Trailing separators leave i at start, and no empty word is added.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

bool parseWholeNumber(std::string_view text, size_t maxDigits, LeadingZeros zeros, int32_t limit, int32_t& value) {
  // Nine digits reach 999999999 at most, so value * 10 below cannot overflow int32_t.
  if (text.empty() || text.size() > maxDigits || maxDigits > 9) return false;
  if (zeros == LeadingZeros::refused && text.size() > 1 && text[0] == '0') return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= limit;
}
