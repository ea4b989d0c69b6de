// Releasing the move choice's per-turn arrays.
#include "choice/move_choice.h"

void releaseMoveChoice(MoveChoice& choice) {
  choice.candidateCount = 0;
  choice.maxReplies = 0;
  choice.bestScore = 0;
  clearKeepingCapacity(choice.followUpMoves, choice.followUpSpan, choice.candidateScore, choice.bestMoves);
}
