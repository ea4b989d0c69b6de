// Outside text (arguments, UCI lines, FEN fields) as a message shows it: never raw.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest stretch of outside text a message quotes; the rest is cut.
constexpr size_t kQuotedTextLimit = 40;

// text between double quotes, printable ASCII as it stands; quote, backslash, control and non-ASCII
// bytes escaped (\" \\ \n \r \t \xNN). Text longer than kQuotedTextLimit bytes is cut there and
// followed by an ellipsis and its full length: "aaaa"... (100000 bytes).
std::string quoted(std::string_view text);
