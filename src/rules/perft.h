// Perft: the number of leaves of the legal-move tree, each move played as the game plays it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chess/board.h"
#include "chess/game_context.h"

// Everything the rules of the next turn read.
struct PerftPosition {
  Board board{};
  int32_t sideToMove = 0;
  CastlingFlags castlingRights{};
  int32_t enPassantFile = 0;
  MoveText lastMove;
};

PerftPosition perftPositionOf(const GameContext& ctx);

uint64_t perft(const PerftPosition& position, int32_t depth);

// The leaf count below each legal move of the position, in legal order.
std::vector<std::pair<MoveText, uint64_t>> perftDivide(const PerftPosition& position, int32_t depth);
