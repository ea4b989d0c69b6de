// Releasing the move choice's per-turn arrays.
#include "choice/move_choice.h"

void releaseMoveChoice(MoveChoice& choice) {
  choice.candidateCount = 0;
  choice.maxReplies = 0;
  choice.followUpMoves.clear();
  choice.followUpSpan.clear();
  choice.candidateScore.clear();
  choice.bestScore = 0;
  choice.bestMoves.clear();
}
