// The analysis's lists written out whole, as the tests read them: the replies of a candidate as text,
// the board after a reply, and every follow-up of a reply (the choice keeps only the first it needs).
#pragma once

#include <cstdint>
#include <string_view>

#include "chess/game_context.h"
#include "rules/move_generator.h"

// Where move stands in list, from 1; 0 when it is not in it.
int32_t moveIndexOf(std::string_view list, std::string_view move);

// The moves of a buffer as a move list, in order.
MoveList moveListOf(const MoveBuffer& moves);

// The legal replies of candidate i as a move list, in generation order.
MoveList repliesOf(const CandidateTree& tree, int32_t i);

// The board after candidate i and its reply j; all empty beyond i's replies.
Board replyBoardOf(const CandidateTree& tree, int32_t i, int32_t j);

// The mover's legal moves after candidate i and its reply j, by the turn pipeline with the castling
// rights after the candidate and the game's own lastMove and enPassantFile; empty beyond i's replies.
MoveList followUpMovesOf(const GameContext& ctx, int32_t i, int32_t j);
