// The explanation of a choice in English: over several lines for a terminal, or on one line for a
// reader that takes a line at a time (a screen reader, a UCI GUI's info string).
#pragma once

#include <string>

#include "choice/explanation.h"

// Each line ends in a newline; a move's features are indented under it.
std::string explanationText(const ChoiceExplanation& explanation);

// The same words as sentences on one line, without a newline.
std::string explanationSentence(const ChoiceExplanation& explanation);
