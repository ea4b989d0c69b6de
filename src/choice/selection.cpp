// Scores from the feature slots, and the first-of-equals selection.
#include "choice/selection.h"

#include <algorithm>
#include <cmath>
#include <numeric>

// Reduces each candidate's feature slots to one integer score and picks the move with the highest.
// scoreCandidates must run before selectMove and candidatesByScore, which read its scores, and
// needs the candidateCount and follow-ups left by expandFollowUps. Halves round to the even
// neighbour: 2.5 gives 2, 3.5 gives 4.
double roundHalfEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction > 0.5) return below + 1;
  if (fraction < 0.5) return below;
  // fmod keeps the sign, so an odd negative yields -1, still non-zero: -2.5 has below -3 and
  // rounds to -2.
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

int32_t scoreOf(const CandidateFeatures& features) {
  constexpr int32_t kGroupEnds[4] = {10, 20, 30, 32};
  double total = 0;
  int32_t slot = 1;
  for (const int32_t groupEnd : kGroupEnds) {
    for (; slot <= groupEnd; ++slot) total += slotOf(features, slot);
    // Rounds the running total, not the group's own sum, so earlier slots decide which way a half
    // falls.
    total = roundHalfEven(total);
  }
  return static_cast<int32_t>(total);
}

void scoreCandidates(GameContext& ctx) {
  MoveChoice& choice = ctx.analysis.choice;
  reserveAtLeast(choice.candidateScore, kReservedCandidates);
  choice.candidateScore.assign(static_cast<size_t>(choice.candidateCount) + 1, 0);
  for (int32_t i = 1; i <= choice.candidateCount; ++i) choice.candidateScore[i] = scoreOf(computeFeatures(ctx, i));
}

void selectMove(GameContext& ctx) {
  MoveChoice& choice = ctx.analysis.choice;
  // Seeded from the first candidate, so that a maximum below zero is found.
  choice.bestScore = 0;
  for (int32_t i = 1; i <= choice.candidateCount; ++i) {
    const int32_t score = choice.candidateScore[i];
    if (i == 1 || score > choice.bestScore) choice.bestScore = score;
  }
  reserveAtLeast(choice.bestMoves, kReservedListText);
  choice.bestMoves.clear();
  for (int32_t i = 1; i <= choice.candidateCount; ++i) {
    if (choice.candidateScore[i] == choice.bestScore) choice.bestMoves += moveAt(ctx.rootMoves, i);
  }
  // Stays empty when there are no candidates. A book move set earlier is lost here, so consultBook
  // has to come afterwards.
  ctx.chosenMove.clear();
  if (!choice.bestMoves.empty()) ctx.chosenMove = moveAt(choice.bestMoves, 1);
}

std::vector<int32_t> candidatesByScore(const MoveChoice& choice) {
  std::vector<int32_t> order(static_cast<size_t>(choice.candidateCount));
  std::iota(order.begin(), order.end(), 1);
  // Equal scores in index order: the order is a total one, so any sort gives the one ranking. Each
  // candidate is moved up past those it outscores: a few hundred at most, in a few lines of code
  // (the page downloads every instruction).
  for (size_t k = 1; k < order.size(); ++k) {
    for (size_t j = k; j > 0 && choice.candidateScore[order[j]] > choice.candidateScore[order[j - 1]]; --j) {
      std::swap(order[j], order[j - 1]);
    }
  }
  return order;
}
