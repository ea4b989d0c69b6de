// Writing the explanation as JSON: its fields as they are, the words as explanationSentence says them.
#include "choice/explanation_json.h"

#include <string_view>

#include "choice/explanation_text.h"
#include "choice/feature_words.h"

namespace {

// A JSON string: quotes, backslashes and control characters escaped.
void appendString(std::string& json, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  json += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 0xF];
    } else {
      json += c;
    }
  }
  json += '"';
}

void appendName(std::string& json, std::string_view name) {
  if (json.back() != '{') json += ',';
  appendString(json, name);
  json += ':';
}

void appendAccountFields(std::string& json, const CandidateAccount& account) {
  appendName(json, "move");
  appendString(json, account.move);
  appendName(json, "san");
  appendString(json, account.san);
  appendName(json, "score");
  json += std::to_string(account.score);
  appendName(json, "terms");
  json += '[';
  for (size_t k = 0; k < account.terms.size(); ++k) {
    const ScoreTerm& term = account.terms[k];
    json += k > 0 ? ",{" : "{";
    appendName(json, "slot");
    json += std::to_string(term.slot);
    appendName(json, "name");
    appendString(json, featureName(term.slot));
    appendName(json, "value");
    json += valueText(term.value);
    appendName(json, "words");
    appendString(json, term.words);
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
  appendName(json, "source");
  appendString(json, sourceName(e.source));
  appendName(json, "bookLine");
  json += std::to_string(e.bookLine);
  appendName(json, "bookLineSan");
  appendString(json, e.bookLineSan);
  appendName(json, "opening");
  appendString(json, e.opening);
  appendName(json, "countChoice");
  appendString(json, e.countChoice);
  appendName(json, "tied");
  json += '[';
  for (size_t k = 0; k < e.tiedSan.size(); ++k) {
    if (k > 0) json += ',';
    appendString(json, e.tiedSan[k]);
  }
  json += ']';
  appendName(json, "runnersUp");
  json += '[';
  for (size_t k = 0; k < e.runnersUp.size(); ++k) {
    if (k > 0) json += ',';
    appendAccount(json, e.runnersUp[k]);
  }
  json += ']';
  appendName(json, "played");
  if (e.played.move.empty()) {
    json += "null";
  } else {
    appendAccount(json, e.played);
  }
  appendName(json, "text");
  appendString(json, explanationSentence(e));
  json += '}';
  return json;
}
