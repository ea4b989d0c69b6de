// Writing the explanation as JSON: its fields as they are, the words as explanationSentence says them.
#include "choice/explanation_json.h"

#include <string_view>

#include "choice/explanation_text.h"
#include "choice/feature_words.h"
#include "rules/json_writer.h"

namespace {

void appendAccountFields(std::string& json, const CandidateAccount& account) {
  appendJsonName(json, "move");
  appendJsonString(json, account.move);
  appendJsonName(json, "san");
  appendJsonString(json, account.san);
  appendJsonName(json, "score");
  json += std::to_string(account.score);
  appendJsonName(json, "terms");
  json += '[';
  for (size_t k = 0; k < account.terms.size(); ++k) {
    const ScoreTerm& term = account.terms[k];
    json += k > 0 ? ",{" : "{";
    appendJsonName(json, "slot");
    json += std::to_string(term.slot);
    appendJsonName(json, "name");
    appendJsonString(json, featureName(term.slot));
    appendJsonName(json, "value");
    json += valueText(term.value);
    appendJsonName(json, "words");
    appendJsonString(json, term.words);
    json += '}';
  }
  json += ']';
}

void appendAccount(std::string& json, const CandidateAccount& account) {
  json += '{';
  appendAccountFields(json, account);
  json += '}';
}

const char* sourceName(ChoiceSource source) {
  switch (source) {
    case ChoiceSource::count: return "count";
    case ChoiceSource::bookFirstMove: return "book first move";
    case ChoiceSource::bookLine: return "book line";
  }
  return "count";
}

}  // namespace

std::string explanationJson(const ChoiceExplanation& e) {
  std::string json = "{";
  appendAccountFields(json, e.chosen);
  appendJsonName(json, "source");
  appendJsonString(json, sourceName(e.source));
  appendJsonName(json, "bookLine");
  json += std::to_string(e.bookLine);
  appendJsonName(json, "bookLineSan");
  appendJsonString(json, e.bookLineSan);
  appendJsonName(json, "opening");
  appendJsonString(json, e.opening);
  appendJsonName(json, "countChoice");
  appendJsonString(json, e.countChoice);
  appendJsonName(json, "tied");
  json += '[';
  for (size_t k = 0; k < e.tiedSan.size(); ++k) {
    if (k > 0) json += ',';
    appendJsonString(json, e.tiedSan[k]);
  }
  json += ']';
  appendJsonName(json, "runnersUp");
  json += '[';
  for (size_t k = 0; k < e.runnersUp.size(); ++k) {
    if (k > 0) json += ',';
    appendAccount(json, e.runnersUp[k]);
  }
  json += ']';
  appendJsonName(json, "played");
  if (e.played.move.empty()) {
    json += "null";
  } else {
    appendAccount(json, e.played);
  }
  appendJsonName(json, "text");
  appendJsonString(json, explanationSentence(e));
  json += '}';
  return json;
}
