// The computer's two-level look-ahead: every candidate (legal move of the mover) with the opponent's
// legal replies; the position after each reply on demand.
#pragma once

#include <cstdint>
#include <string_view>

#include "chess/turn_analysis.h"

// The board after candidate i and its reply j, with its piece masks; all empty beyond i's replies.
void replyPositionOf(const CandidateTree& tree, int32_t i, int32_t j, Board& board, PieceMasks& masks);

// Builds the whole tree over legalMoves (the mover's legal moves on board), reading nothing else of the
// game: candidate positions, the opponent's legal replies, then the reply positions.
void buildCandidateTree(const Board& board, const CastlingFlags& castlingRights, Side sideToMove,
                        std::string_view legalMoves, CandidateTree& tree);

// Empties every array; their storage is kept for the next turn, which sizes them afresh.
void releaseCandidateTree(CandidateTree& tree);
