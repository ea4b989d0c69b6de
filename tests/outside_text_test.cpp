// Reading outside text: words and whole numbers at the edges each caller relies on.
#include "rules/outside_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row is one call of parseWholeNumber: the digit limit, the rule for leading zeros and the
// upper limit can each refuse a text by itself.
TEST(OutsideText, WholeNumbersAtTheDigitLimitLeadingZerosAndLimit) {
  struct Case {
    const char* text;
    // Leading zeros count as digits even where they are allowed: "009" is refused at 2 digits
    // although its value, 9, is within the limit.
    size_t maxDigits;
    LeadingZeros zeros;
    // The limit is inclusive: with 100000, the text "100000" is read and "100001" is refused.
    int32_t limit;
    bool read;
    // Compared only where read is true; the 0 in the refused rows is not checked.
    int32_t value;
  };
  const Case cases[] = {
      {"9", 2, LeadingZeros::allowed, 9, true, 9},
      {"09", 2, LeadingZeros::allowed, 9, true, 9},
      {"009", 2, LeadingZeros::allowed, 9, false, 0},
      {"10", 2, LeadingZeros::allowed, 9, false, 0},
      {"0", 9, LeadingZeros::refused, 5, true, 0},
      {"01", 9, LeadingZeros::refused, 5, false, 0},
      {"00", 9, LeadingZeros::refused, 5, false, 0},
      {"100000", 9, LeadingZeros::refused, 100000, true, 100000},
      {"100001", 9, LeadingZeros::refused, 100000, false, 0},
      {"999999999", 9, LeadingZeros::refused, 2147483647, true, 999999999},
      {"1000000000", 9, LeadingZeros::refused, 2147483647, false, 0},
      {"", 9, LeadingZeros::allowed, 9, false, 0},
      {"-1", 9, LeadingZeros::allowed, 9, false, 0},
      {"+1", 9, LeadingZeros::allowed, 9, false, 0},
      {"1x", 9, LeadingZeros::allowed, 9, false, 0},
      {" 1", 9, LeadingZeros::allowed, 9, false, 0},
  };
  for (const Case& c : cases) {
    // No row expects -1, so a call that returns true without storing a number fails the value
    // check below.
    int32_t value = -1;
    EXPECT_EQ(parseWholeNumber(c.text, c.maxDigits, c.zeros, c.limit, value), c.read) << '"' << c.text << '"';
    if (c.read) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(OutsideText, QuotedShowsOnlyPrintableAsciiRaw) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"e2e4", "\"e2e4\""},
      {" ~", "\" ~\""},  // the ends of printable ASCII
      {"\x1f", "\"\\x1f\""},
      {"\x7f", "\"\\x7f\""},  // DEL is a control byte too
      {"\x80\xff", "\"\\x80\\xff\""},
      {std::string(1, '\0'), "\"\\x00\""},
      {"\x1b[2J", "\"\\x1b[2J\""},
      {"\"\\\n\r\t", "\"\\\"\\\\\\n\\r\\t\""},
      {"", "\"\""},
      {std::string(40, 'a'), "\"" + std::string(40, 'a') + "\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quotedOutsideText(c.text), c.shown);
  }
  EXPECT_EQ(quotedOutsideText(std::string(41, 'a')), "\"" + std::string(40, 'a') + "\"... (41 bytes)");
}

TEST(OutsideText, WordsAreSplitOnlyAtTheGivenSeparators) {
  using Words = std::vector<std::string_view>;
  // The tab is not among the separators here, so it stays inside "bc\td"; runs of spaces, and
  // spaces at either end, give no empty words.
  EXPECT_EQ(splitWords("  a  bc\td ", " "), (Words{"a", "bc\td"}));
  EXPECT_EQ(splitWords("\ta \r\nbc\v\fd", " \t\r\n\v\f"), (Words{"a", "bc", "d"}));
  EXPECT_EQ(splitWords("   ", " "), Words{});
  EXPECT_EQ(splitWords("", " "), Words{});
}

}  // namespace
