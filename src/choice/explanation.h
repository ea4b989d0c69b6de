// Why the computer chooses its move, taken from the analysis of the turn: the move and how it was
// chosen (by the count or from the opening book), each candidate's score as the sum of its features,
// the runners-up, and how a move played instead looked to the count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chess/game_context.h"
#include "choice/features.h"
#include "choice/opening_book.h"

// One term of a score: a feature's non-zero value, or (slot 0) what rounding the running sum added.
struct ScoreTerm {
  int32_t slot = 0;
  double value = 0;
  std::string words;  // featurePhrase
};

// A candidate as the selection counted it.
struct CandidateAccount {
  int32_t index = 0;  // in rootMoves, from 1; 0 for a move that is not a candidate
  MoveText move;
  std::string san;
  int32_t score = 0;  // candidateScore, as the selection read it
  CandidateFeatures features{};
  // The terms in the order the count adds them, rounding after slot 20: they add up to score.
  std::vector<ScoreTerm> terms;
};

// How the move was chosen: by the count, or by the book (its first move, or one of its lines).
enum class ChoiceSource : uint8_t { count, bookFirstMove, bookLine };

// The most runners-up an explanation names.
constexpr size_t kRunnersUp = 3;

struct ChoiceExplanation {
  ChoiceSource source = ChoiceSource::count;
  int32_t bookLine = 0;      // 1 to 13 when the move comes from a line of the book
  std::string bookLineSan;   // that line in SAN: "1. e4 e5 2. Nf3 Nc6"
  std::string_view opening;  // the name players know the line by
  CandidateAccount chosen;   // the move the computer plays: the turn's chosenMove
  MoveText countChoice;      // the count's own choice, which the book may have replaced
  // By the count: the other candidates of the same best score, in the order the count took them.
  std::vector<std::string> tiedSan;
  // The next candidates by score, the chosen move left out, at most kRunnersUp.
  std::vector<CandidateAccount> runnersUp;
  // A move played instead of the chosen one, by the person (index 0 when none is told).
  CandidateAccount played;
};

// The choice of the turn that ctx has just analysed (before its analysis is released), with or without
// the book as the analysis had it.
ChoiceExplanation explainChoice(const GameContext& ctx, BookUse book = BookUse::consult);

// The same, with move (one of the turn's legal moves) told as the move played instead.
ChoiceExplanation explainPlayedMove(const GameContext& ctx, std::string_view move, BookUse book = BookUse::consult);

// The terms' values added in their order: the score the count gave, whole by construction.
double sumOfTerms(const CandidateAccount& account);
