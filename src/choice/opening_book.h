// The opening book: thirteen lines of four half-moves, keyed by the game's move history.
#pragma once

#include <array>
#include <string_view>

#include "chess/game_context.h"

// Searched in this order; the first line that begins with the whole history gives the next move.
inline constexpr std::array<std::string_view, 13> kOpeningBook = {
    "c2c4c7c6g1f3d7d5", "c2c4c7c6d2d4d7d5", "d2d4g8f6c2c4e7e6", "d2d4g8f6c1g5f6e4", "d2d4g8f6g1f3d7d5",
    "e2e4e7e5g1f3b8c6", "e2e4c7c5g1f3d7d6", "e2e4d7d5e4d5d8d5", "e2e4e7e6d2d4d7d5", "e2e4c7c6d2d4d7d5",
    "e2e4g8f6e4e5f6d5", "g1f3g8f6c2c4c7c6", "g1f3g8f6d2d4d7d5"};

// The book's move in the first four half-moves of a game: e2e4 to open, then the continuation of the
// first line matching moveHistory; empty when the book has none (later, after a set-up position, or
// for a history no line begins with). The move is not checked here.
std::string_view bookMoveOf(const GameContext& ctx);

// Replaces chosenMove with the book's move, when it has one.
void consultBook(GameContext& ctx);
