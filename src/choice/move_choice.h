// The move choice's per-turn arrays: the mover's follow-up lists, the candidates' scores, the selection.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"

// Where one follow-up list lies in MoveChoice::followUpText.
struct TextSpan {
  uint32_t start = 0;
  uint32_t length = 0;
};

struct MoveChoice {
  int32_t candidateCount = 0;
  // The follow-up lists (i, j) for candidate i and reply j, both from 1, stored back to back in one text;
  // followUpSpan is rectangular like the tree's reply arrays, with maxReplies entries per candidate.
  int32_t maxReplies = 0;
  std::string followUpText;
  std::vector<TextSpan> followUpSpan;
  std::vector<int32_t> candidateScore;  // entries 1..candidateCount; entry 0 stays zero
  float bestScore = 0;
  MoveList bestMoves;
};

// The mover's legal moves after candidate i and its reply j; empty beyond the candidate's replies.
inline std::string_view followUpMovesOf(const MoveChoice& choice, int32_t i, int32_t j) {
  const TextSpan span = choice.followUpSpan[static_cast<size_t>(i - 1) * static_cast<size_t>(choice.maxReplies) +
                                            static_cast<size_t>(j - 1)];
  return std::string_view(choice.followUpText).substr(span.start, span.length);
}

// Empties every array, keeping their storage for the next turn.
void releaseMoveChoice(MoveChoice& choice);
