// The explanation's words: what each move scored and the features that make up the score.
#include "choice/explanation_text.h"

#include <vector>

#include "choice/feature_words.h"

namespace {

// A heading and the items under it: indented lines in the text, a list after the heading in the sentence.
struct Block {
  std::string heading;
  std::vector<std::string> items;
};

std::string termText(const ScoreTerm& term) { return term.words + " " + signedValue(term.value); }

std::vector<std::string> termTexts(const CandidateAccount& account) {
  std::vector<std::string> texts;
  for (const ScoreTerm& term : account.terms) texts.push_back(termText(term));
  if (texts.empty()) texts.push_back("every feature 0");
  return texts;
}

// "a, b and c".
std::string listed(const std::vector<std::string>& words) {
  std::string text;
  for (size_t k = 0; k < words.size(); ++k) {
    if (k > 0) text += k + 1 == words.size() ? " and " : ", ";
    text += words[k];
  }
  return text;
}

const ScoreTerm* termOf(const CandidateAccount& account, int32_t slot) {
  for (const ScoreTerm& term : account.terms) {
    if (term.slot == slot) return &term;
  }
  return nullptr;
}

// A runner-up beside the chosen move: its score, then the features where the two differ (in value, or
// in what the same value says: "moves a knight" against "moves a bishop"), its own first, then the
// chosen move's that it lacks.
std::string runnerUpText(const CandidateAccount& runnerUp, const CandidateAccount& chosen) {
  std::vector<std::string> has, lacks;
  // The rounding is not a feature: the full account of the chosen move has it.
  for (const ScoreTerm& term : runnerUp.terms) {
    if (term.slot == 0) continue;
    const ScoreTerm* same = termOf(chosen, term.slot);
    if (same == nullptr || same->value != term.value || same->words != term.words) has.push_back(termText(term));
  }
  for (const ScoreTerm& term : chosen.terms) {
    if (term.slot != 0 && termOf(runnerUp, term.slot) == nullptr) lacks.push_back(termText(term));
  }
  std::string text = runnerUp.san + " " + std::to_string(runnerUp.score) + ":";
  if (has.empty() && lacks.empty()) return text + " the same features";
  for (size_t k = 0; k < has.size(); ++k) text += (k > 0 ? ", " : " ") + has[k];
  if (!lacks.empty()) text += (has.empty() ? " without " : ", without ") + listed(lacks);
  return text;
}

// How the book chose, in a clause: "from its opening book, line 6, King's Knight Opening (1. e4 e5
// 2. Nf3 Nc6)".
std::string bookClause(const ChoiceExplanation& e) {
  if (e.source == ChoiceSource::bookFirstMove) return "from its opening book, which always opens 1. e4";
  return "from its opening book, line " + std::to_string(e.bookLine) + ", " + std::string(e.opening) + " (" +
         e.bookLineSan + ")";
}

std::string scoreWord(int32_t score) { return std::to_string(score); }

// The tie, said as one: "Nc6 and Nf6 both scored 3; Quirval plays the first it considered."
std::string tieSentence(const ChoiceExplanation& e) {
  constexpr size_t kNamedTies = 4;
  std::vector<std::string> moves{e.chosen.san};
  for (size_t k = 0; k < e.tiedSan.size() && k < kNamedTies; ++k) moves.push_back(e.tiedSan[k]);
  if (e.tiedSan.size() > kNamedTies) moves.push_back(std::to_string(e.tiedSan.size() - kNamedTies) + " other moves");
  return listed(moves) + (moves.size() == 2 ? " both" : " all") + " scored " + scoreWord(e.chosen.score) +
         "; Quirval plays the first it considered.";
}

// The blocks of the computer's own choice.
std::vector<Block> choiceBlocks(const ChoiceExplanation& e) {
  std::vector<Block> blocks;
  const CandidateAccount& chosen = e.chosen;
  if (e.source == ChoiceSource::count) {
    blocks.push_back(
        {"Quirval chose " + chosen.san + " by its count, score " + scoreWord(chosen.score) + ":", termTexts(chosen)});
    if (!e.tiedSan.empty()) blocks.push_back({tieSentence(e), {}});
  } else {
    std::string heading = "Quirval chose " + chosen.san + " " + bookClause(e) + ".";
    if (e.countChoice == chosen.move) {
      heading += " Its count would choose " + chosen.san + " too";
    } else if (!e.runnersUp.empty()) {
      // The count's own choice is the first runner-up: it is not the chosen move.
      heading +=
          " Its count alone would choose " + e.runnersUp.front().san + ", " + scoreWord(e.runnersUp.front().score);
    }
    blocks.push_back({heading + "; " + chosen.san + " scored " + scoreWord(chosen.score) + ":", termTexts(chosen)});
  }
  if (!e.runnersUp.empty()) {
    Block next{"Next by score:", {}};
    for (const CandidateAccount& runnerUp : e.runnersUp) next.items.push_back(runnerUpText(runnerUp, chosen));
    blocks.push_back(next);
  }
  return blocks;
}

// The blocks of a move played instead: how it scored beside the move the computer would have played.
std::vector<Block> playedBlocks(const ChoiceExplanation& e) {
  const CandidateAccount& played = e.played;
  const CandidateAccount& chosen = e.chosen;
  std::string heading = "Your " + played.san + " scored " + scoreWord(played.score) + " by Quirval's count";
  if (played.move == chosen.move) {
    heading += e.source == ChoiceSource::count ? ", the move it would have played."
                                               : ", the move it would have played " + bookClause(e) + ".";
    return {{heading, {}}, {"Your " + played.san + ":", termTexts(played)}};
  }
  heading += "; it would have played " + chosen.san + ", ";
  if (e.source != ChoiceSource::count) {
    heading += scoreWord(chosen.score) + ", " + bookClause(e);
  } else if (played.score == chosen.score) {
    heading += "also " + scoreWord(chosen.score) + ", the first it considered";
  } else {
    heading += scoreWord(chosen.score);
  }
  std::vector<Block> blocks{{heading + ".", {}}};
  blocks.push_back({"Your " + played.san + ":", termTexts(played)});
  blocks.push_back({chosen.san + ":", termTexts(chosen)});
  return blocks;
}

std::vector<Block> blocksOf(const ChoiceExplanation& e) {
  return e.played.move.empty() ? choiceBlocks(e) : playedBlocks(e);
}

}  // namespace

std::string explanationText(const ChoiceExplanation& explanation) {
  std::string text;
  for (const Block& block : blocksOf(explanation)) {
    text += block.heading + "\n";
    for (const std::string& item : block.items) text += "  " + item + "\n";
  }
  return text;
}

std::string explanationSentence(const ChoiceExplanation& explanation) {
  std::string text;
  for (const Block& block : blocksOf(explanation)) {
    if (!text.empty()) text += ' ';
    text += block.heading;
    for (size_t k = 0; k < block.items.size(); ++k) {
      text += (k > 0 ? "; " : " ") + block.items[k];
    }
    if (!block.items.empty()) text += '.';
  }
  return text;
}
