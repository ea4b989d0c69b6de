// The score of each candidate and the choice of the move to play.
#pragma once

#include <cstdint>
#include <vector>

#include "chess/game_context.h"
#include "choice/features.h"

// Nearest integer, an exact half going to the even neighbour (2.5 gives 2, -2.5 gives -2).
double roundHalfEven(double value);

// The slots summed in four groups (1-10, 11-20, 21-30, 31-32), in double precision from left to right,
// the running total rounded half to even after each group.
int32_t scoreOf(const CandidateFeatures& features);

// candidateScore for every candidate of the analysed turn.
void scoreCandidates(GameContext& ctx);

// bestScore, bestMoves and chosenMove: the first candidate of the highest score, in rootMoves order.
void selectMove(GameContext& ctx);

// The candidates (indices from 1) in the selection rule's order: the highest score first, equal scores
// in rootMoves order, so that the first is the one selectMove chooses.
std::vector<int32_t> candidatesByScore(const MoveChoice& choice);
