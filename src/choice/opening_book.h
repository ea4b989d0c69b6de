// The opening book: thirteen lines of four half-moves, keyed by the game's move history.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "chess/game_context.h"

// Searched in this order; the first line that begins with the whole history gives the next move.
inline constexpr std::array<std::string_view, 13> kOpeningBook = {
    "c2c4c7c6g1f3d7d5", "c2c4c7c6d2d4d7d5", "d2d4g8f6c2c4e7e6", "d2d4g8f6c1g5f6e4", "d2d4g8f6g1f3d7d5",
    "e2e4e7e5g1f3b8c6", "e2e4c7c5g1f3d7d6", "e2e4d7d5e4d5d8d5", "e2e4e7e6d2d4d7d5", "e2e4c7c6d2d4d7d5",
    "e2e4g8f6e4e5f6d5", "g1f3g8f6c2c4c7c6", "g1f3g8f6d2d4d7d5"};

// The openings the lines are known by among players, line by line.
inline constexpr std::array<std::string_view, 13> kOpeningNames = {
    "English Opening",       "Slav Defence",     "Indian Defence",       "Trompowsky Attack", "Queen's Pawn Game",
    "King's Knight Opening", "Sicilian Defence", "Scandinavian Defence", "French Defence",    "Caro-Kann Defence",
    "Alekhine's Defence",    "Reti Opening",     "Queen's Pawn Game"};

// The book's first move, played whatever the history of no game yet.
inline constexpr std::string_view kBookFirstMove = "e2e4";

// Whether an analysis consults the opening book (the game always does) or leaves it out, choosing
// among the candidates alone.
enum class BookUse : uint8_t { consult, skip };

// What the book says at a turn: its move (empty for none) and the line it comes from, 1 to 13, or 0
// for the first move of a game, which comes from no line.
struct BookEntry {
  std::string_view move;
  int32_t line = 0;
};

// The book's move in the first four half-moves of a game: e2e4 to open, then the continuation of the
// first line matching moveHistory; none when the book has none (later, after a set-up position, or
// for a history no line begins with). The move is not checked here.
BookEntry bookEntryOf(const GameContext& ctx);

// The book's move alone, empty when it has none.
inline std::string_view bookMoveOf(const GameContext& ctx) { return bookEntryOf(ctx).move; }

// Replaces chosenMove with the book's move, when it has one.
void consultBook(GameContext& ctx);
