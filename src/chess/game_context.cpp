// Start-up and new-game values of the game context.
#include "chess/game_context.h"

void initGameContext(GameContext& ctx) {
  ctx = GameContext{};
  // The turn's lists keep their storage from turn to turn.
  reserveAtLeast(ctx.legalMoves, kReservedListText);
  reserveAtLeast(ctx.rootMoves, kReservedListText);
}

void resetForNewGame(GameContext& ctx) {
  ctx.board = kInitialBoard;
  ctx.castlingRights = {1, 1, 1, 1};
  ctx.moveHistory.clear();
  ctx.choosers.clear();
  ctx.setUpPosition = false;
  ctx.positionHistory.clear();
  ctx.sideToMove = 0;
  ctx.plyCount = 0;
  ctx.lastMoveEffects.capturedCode = kEmpty;
  ctx.enPassantFile = 0;
}
