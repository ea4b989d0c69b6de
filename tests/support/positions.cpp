// Position builders shared by the tests.
#include "support/positions.h"

#include <gtest/gtest.h>

#include "game/game_driver.h"

// Builds boards and game contexts, either by playing moves through the driver or by overwriting
// part of a new game's state.
Board boardWith(std::initializer_list<std::pair<std::string_view, PieceCode>> pieces) {
  Board board{};
  // A square named twice keeps the later piece.
  for (const auto& [name, code] : pieces) board[squareIndexOf(name)] = code;
  return board;
}

GameContext newGameContext() {
  GameContext ctx;
  initGameContext(ctx);
  startNewGame(ctx);
  return ctx;
}

GameContext contextAfter(std::initializer_list<std::string_view> moves) {
  GameContext ctx = newGameContext();
  for (const std::string_view move : moves) {
    beginTurn(ctx);
    EXPECT_TRUE(playTurnMove(ctx, move)) << "move " << move << " rejected";
  }
  return ctx;
}

GameContext contextWith(const Board& board, Side sideToMove, CastlingFlags rights) {
  GameContext ctx = newGameContext();
  ctx.board = board;
  ctx.sideToMove = sideToMove;
  ctx.castlingRights = rights;
  return ctx;
}
