// The move choice's per-turn arrays: the mover's follow-up lists, the candidates' scores, the selection.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/board.h"

// Where one kept follow-up list lies in MoveChoice::followUpMoves.
struct FollowUpSpan {
  uint32_t start = 0;
  uint32_t length = 0;
};

struct MoveChoice {
  int32_t candidateCount = 0;
  // What the features read of the follow-up lists, (i, j) for candidate i and reply j, both from 1: after
  // the first reply onto the candidate's target square, the first follow-up onto the target (does one
  // take back?); after a reply that gives check, the first follow-up (is there one?), when none lands on
  // the target. Each kept list holds that one move or none. They are stored back to back as (from, to)
  // pairs; followUpSpan is rectangular like the tree's reply arrays, with maxReplies entries per
  // candidate, and the other entries are empty.
  int32_t maxReplies = 0;
  std::vector<uint16_t> followUpMoves;
  std::vector<FollowUpSpan> followUpSpan;
  std::vector<int32_t> candidateScore;  // entries 1..candidateCount; entry 0 stays zero
  float bestScore = 0;
  MoveList bestMoves;
};

// The kept follow-ups (i, j) as (from, to) pairs; empty for a list the features do not read.
inline std::span<const uint16_t> keptFollowUpsOf(const MoveChoice& choice, int32_t i, int32_t j) {
  const FollowUpSpan span = choice.followUpSpan[static_cast<size_t>(i - 1) * static_cast<size_t>(choice.maxReplies) +
                                                static_cast<size_t>(j - 1)];
  return std::span<const uint16_t>(choice.followUpMoves).subspan(span.start, span.length);
}

// Empties every array, keeping their storage for the next turn.
void releaseMoveChoice(MoveChoice& choice);
