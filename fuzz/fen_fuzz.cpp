// Any bytes as a FEN: either a clear rejection, or a position the game can play from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/game_driver.h"
#include "rules/fen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  FenPosition position;
  const std::string error = parseFen(text, position);
  if (!error.empty()) return 0;
  int32_t whiteKings = 0, blackKings = 0;
  for (const PieceCode piece : position.board) {
    if (piece < 0 || piece > 12) std::abort();
    whiteKings += piece == kWhiteKing ? 1 : 0;
    blackKings += piece == kBlackKing ? 1 : 0;
  }
  if (whiteKings != 1 || blackKings != 1 || position.plyCount % 2 != sideNumberOf(position.sideToMove)) std::abort();
  static GameContext ctx;
  initGameContext(ctx);
  startGameFromPosition(ctx, position);
  beginTurn(ctx);
  if (isGameOver(statusOf(ctx))) return 0;
  analyseTurn(ctx);
  if (!playTurnMove(ctx, ctx.chosenMove)) std::abort();  // the computer's move is always legal
  releaseTurnAnalysis(ctx);
  beginTurn(ctx);
  return 0;
}
