// The explanation of a turn's choice, read from the turn's analysis: the scores the selection compared
// and the features it added up, through the same functions.
#include "choice/explanation.h"

#include "choice/feature_words.h"
#include "choice/selection.h"
#include "rules/position.h"
#include "rules/san.h"

namespace {

// What the accounts of one turn share: the position before the move and its whole legal list, for the
// moves' SAN (the analysis may have weighed only some of the legal moves).
struct TurnView {
  const GameContext& ctx;
  Position position;
  MoveList legalMoves;
};

// The candidate number of move in rootMoves, 0 when it is not one.
int32_t candidateIndexOf(const GameContext& ctx, std::string_view move) {
  for (int32_t i = 1; i <= moveCount(ctx.rootMoves); ++i) {
    if (moveAt(ctx.rootMoves, i) == move) return i;
  }
  return 0;
}

// The mover's piece after candidate i, as the features' words need it.
MovedPiece movedPieceOf(const GameContext& ctx, int32_t i) {
  const std::string_view move = moveAt(ctx.rootMoves, i);
  const Square from = moveFrom(move);
  const Side mover = pieceSideOf(ctx.board[from]);
  return MovedPiece{.kind = pieceKindOf(ctx.analysis.tree.candidateBoard[i][moveTo(move)]),
                    .fromHomeRow = rowOf(from) == (mover == kWhite ? 7 : 0)};
}

// The terms of features in the order the count adds them: the groups of slots 1-10, 11-20, 21-30 and
// 31-32, the running sum rounded half to even after each; a rounding that changes the sum is a term.
std::vector<ScoreTerm> termsOf(const CandidateFeatures& features, const MovedPiece& piece) {
  constexpr int32_t kGroupEnds[4] = {10, 20, 30, 32};
  std::vector<ScoreTerm> terms;
  double total = 0;
  int32_t slot = 1;
  for (const int32_t groupEnd : kGroupEnds) {
    for (; slot <= groupEnd; ++slot) {
      const double value = slotOf(features, slot);
      total += value;
      if (value != 0) terms.push_back({slot, value, featurePhrase(slot, value, piece)});
    }
    const double rounded = roundHalfEven(total);
    if (rounded != total) terms.push_back({0, rounded - total, featurePhrase(0, rounded - total, piece)});
    total = rounded;
  }
  return terms;
}

CandidateAccount accountOf(const TurnView& view, std::string_view move) {
  CandidateAccount account;
  account.move = move;
  account.san = sanOf(view.position, view.legalMoves, move);
  account.index = candidateIndexOf(view.ctx, move);
  if (account.index == 0) return account;
  account.score = view.ctx.analysis.choice.candidateScore[account.index];
  account.features = computeFeatures(view.ctx, account.index);
  account.terms = termsOf(account.features, movedPieceOf(view.ctx, account.index));
  return account;
}

// "1. e4 e5 2. Nf3 Nc6" for a line of the book.
std::string lineInSan(std::string_view line) {
  Position position = initialPosition();
  std::string text;
  for (int32_t k = 1; k <= moveCount(line); ++k) {
    const std::string_view move = moveAt(line, k);
    if (k % 2 == 1) {
      if (k > 1) text += ' ';
      text += std::to_string(k / 2 + 1);
      text += '.';
    }
    text += ' ';
    text += sanOf(position, legalMovesOf(position), move);
    playPositionMove(position, move);
  }
  return text;
}

}  // namespace

ChoiceExplanation explainChoice(const GameContext& ctx, BookUse book) {
  const Position position = positionOf(ctx);
  const TurnView view{ctx, position, legalMovesOf(position)};
  const MoveChoice& choice = ctx.analysis.choice;
  ChoiceExplanation explanation;
  const BookEntry entry = book == BookUse::consult ? bookEntryOf(ctx) : BookEntry{};
  if (!entry.move.empty()) {
    explanation.source = entry.line == 0 ? ChoiceSource::bookFirstMove : ChoiceSource::bookLine;
    explanation.bookLine = entry.line;
    if (entry.line > 0) {
      explanation.bookLineSan = lineInSan(kOpeningBook[static_cast<size_t>(entry.line - 1)]);
      explanation.opening = kOpeningNames[static_cast<size_t>(entry.line - 1)];
    }
  }
  explanation.chosen = accountOf(view, ctx.chosenMove);
  if (!choice.bestMoves.empty()) explanation.countChoice = moveAt(choice.bestMoves, 1);
  if (explanation.source == ChoiceSource::count) {
    for (int32_t k = 2; k <= moveCount(choice.bestMoves); ++k) {
      explanation.tiedSan.push_back(sanOf(position, view.legalMoves, moveAt(choice.bestMoves, k)));
    }
  }
  for (const int32_t i : candidatesByScore(choice)) {
    if (explanation.runnersUp.size() == kRunnersUp) break;
    if (i != explanation.chosen.index) explanation.runnersUp.push_back(accountOf(view, moveAt(ctx.rootMoves, i)));
  }
  return explanation;
}

ChoiceExplanation explainPlayedMove(const GameContext& ctx, std::string_view move, BookUse book) {
  ChoiceExplanation explanation = explainChoice(ctx, book);
  const Position position = positionOf(ctx);
  explanation.played = accountOf(TurnView{ctx, position, legalMovesOf(position)}, move);
  return explanation;
}

double sumOfTerms(const CandidateAccount& account) {
  double total = 0;
  for (const ScoreTerm& term : account.terms) total += term.value;
  return total;
}
