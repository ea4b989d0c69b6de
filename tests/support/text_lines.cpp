// The lines and words of a program's output.
#include "support/text_lines.h"

#include <sstream>

// Splits text with string streams, by getline for lines and by >> for words. Empty lines are kept,
// and empty text gives an empty vector either way.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}
