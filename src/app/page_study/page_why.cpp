// Why a half-move of a game was played, written out as JSON for the page.
#include "app/page_study/page_why.h"

#include "rules/json_writer.h"
#include "choice/explanation_text.h"
#include "game/half_move_explanation.h"

std::string whyJson(const LookedGame& game, int32_t ply, bool byComputer) {
  if (!game.reason.empty()) return reasonJson(game.reason);
  if (ply < 1 || static_cast<size_t>(ply) > game.moves.size()) return reasonJson(kNoSuchHalfMove);
  const std::vector<std::string_view> moves = movesOf(game, game.moves.size());
  const PlayedBy by = byComputer ? PlayedBy::computer : PlayedBy::person;
  const size_t index = static_cast<size_t>(ply) - 1;
  ChoiceExplanation explanation;
  const bool told = game.setUp ? explainHalfMoveFrom(game.start, moves, index, by, explanation)
                               : explainHalfMove(moves, index, by, explanation);
  if (!told) return reasonJson("This half-move cannot be explained.");
  std::string json = "{";
  appendJsonField(json, "reason", "");
  appendJsonField(json, "text", explanationText(explanation));
  appendJsonField(json, "sentence", explanationSentence(explanation));
  json += '}';
  return json;
}
