// quirval-cli's shared helpers.
#include "app/cli_common.h"

#include <cstdio>

#include "core/game_driver.h"

int fail(const std::string& message) {
  std::fprintf(stderr, "quirval-cli: %s\n", message.c_str());
  return 2;
}

std::string quoted(std::string_view text) {
  std::string result(1, '"');
  result.append(text);
  result += '"';
  return result;
}

std::string playMoves(GameContext& ctx, std::span<const std::string_view> moves) {
  initGameContext(ctx);
  startNewGame(ctx);
  for (size_t i = 0; i < moves.size(); ++i) {
    beginTurn(ctx);
    const std::string where = "move " + std::to_string(i + 1) + " " + quoted(moves[i]);
    if (!isMoveText(moves[i])) {
      return where + " is not a move: expected two square names such as e2e4 (files a-h, ranks 1-8)";
    }
    const GameStatus status = statusOf(ctx);
    if (isGameOver(status)) return where + " comes after the end of the game (" + statusName(status) + ")";
    takeTurnCopies(ctx);
    if (!playTurnMove(ctx, moves[i])) return where + " is not legal here";
  }
  beginTurn(ctx);
  return {};
}
