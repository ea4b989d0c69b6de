// Small position builders for the tests.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "chess/board.h"
#include "chess/game_context.h"

// A board holding only the given pieces, each placed by square name: {{"e1", kWhiteKing}, ...}.
Board boardWith(std::initializer_list<std::pair<std::string_view, PieceCode>> pieces);

// A fresh context at the start of a new game.
GameContext newGameContext();

// Plays moves through the driver from a new game, as the game does; fails the test on a rejected move.
GameContext contextAfter(std::initializer_list<std::string_view> moves);

// A context whose game state is set up on a board directly; rights and side as given.
GameContext contextWith(const Board& board, Side sideToMove, CastlingFlags rights = {0, 0, 0, 0});
