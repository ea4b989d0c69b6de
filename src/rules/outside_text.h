// Outside text (arguments, UCI lines, FEN fields): split into words, read as numbers, and quoted in
// messages, never shown raw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The longest stretch of outside text a message quotes; the rest is cut.
constexpr size_t kQuotedTextLimit = 40;

// text between double quotes, printable ASCII as it stands; quote, backslash, control and non-ASCII
// bytes escaped (\" \\ \n \r \t \xNN). Text longer than kQuotedTextLimit bytes is cut there and
// followed by an ellipsis and its full length: "aaaa"... (100000 bytes).
std::string quotedOutsideText(std::string_view text);

// text with its ASCII capitals in lower case, every other byte as it stands: outside text read in any
// case (a typed move, a word, a UCI option's name).
std::string lowerCaseAscii(std::string_view text);

// The words of text: the runs of bytes between the bytes of separators, empty runs left out.
std::vector<std::string_view> splitWords(std::string_view text, std::string_view separators);

// Whether a whole number may be written with leading zeros (00, 07); a lone 0 always may.
enum class LeadingZeros { allowed, refused };

// Reads text as a whole number written in digits alone, no sign: at most maxDigits of them (9 at the
// most, so that it fits in int32_t), and at most limit. Returns false when text is not such a number
// (value is then unspecified).
bool parseWholeNumber(std::string_view text, size_t maxDigits, LeadingZeros zeros, int32_t limit, int32_t& value);
