// Reading a program's output as the tests check it: its lines and its words.
#pragma once

#include <string>
#include <vector>

// The lines of text, each without its '\n'; a last line without one counts too.
std::vector<std::string> linesOf(const std::string& text);

// The words of text, split at any run of white space.
std::vector<std::string> wordsOf(const std::string& text);
