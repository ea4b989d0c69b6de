// Why a half-move of a game looked back on was played, as the page shows it: the explanation of the
// choice floor, made from the features and scores the computer's selection used. The page's study
// program (main.cpp) hands it out; it needs no browser, so tests run it natively.
#pragma once

#include <cstdint>
#include <string>

#include "app/page/looked_game.h"

// Why half-move ply (from 1) of game was played, by the computer or by a person (explainHalfMove), as
// one JSON object: "text" (explanationText, over several lines) and "sentence" (explanationSentence);
// or "reason" when it cannot be explained (the game refused, ply out of range, a move after the end).
std::string whyJson(const LookedGame& game, int32_t ply, bool byComputer);
