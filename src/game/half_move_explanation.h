// The explanation of any half-move of a game, for a front end that looks back on it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "choice/explanation.h"
#include "rules/fen.h"

// Who played a half-move, as the front end knows it.
enum class PlayedBy : uint8_t { computer, person };

// The half-move at index (from 0) of a game played from a new game: the game replayed to the turn
// before it and that turn analysed as the game analyses it. A person's move is told beside the
// computer's choice (explainPlayedMove); so is a computer's move that is not its choice there (a game
// brought in from elsewhere); otherwise the choice itself (explainChoice). False, with out untouched,
// when a move up to that one is not legal at its turn or the game was over before it.
bool explainHalfMove(std::span<const std::string_view> moves, size_t index, PlayedBy by, ChoiceExplanation& out);

// The same for a game set up from start, its moves played from there.
bool explainHalfMoveFrom(const FenPosition& start, std::span<const std::string_view> moves, size_t index, PlayedBy by,
                         ChoiceExplanation& out);
