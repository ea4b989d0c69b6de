// The explanation of a choice as one JSON object, for scripts and the page.
#pragma once

#include <string>

#include "choice/explanation.h"

// {"move","san","source" ("count", "book first move" or "book line"),"bookLine","bookLineSan",
// "opening","score","terms":[{"slot","name","value","words"}...],"countChoice","tied":[SAN...],
// "runnersUp":[{"move","san","score","terms"}...], "played" (the same fields as a runner-up, or null),
// "text" (explanationSentence)}. Moves are four-character texts; slot 0 is the rounding.
std::string explanationJson(const ChoiceExplanation& explanation);
