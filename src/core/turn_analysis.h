// The per-turn arrays of the analysis: the candidate tree and the move choice's arrays. They are sized
// when a turn is analysed and released once its move is applied.
#pragma once

#include "choice/move_choice.h"
#include "search/candidate_tree.h"

struct TurnAnalysis {
  CandidateTree tree;
  MoveChoice choice;
};
