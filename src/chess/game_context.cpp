// Start-up and new-game values of the game context.
#include "chess/game_context.h"

void buildTables(GameContext& ctx) {
  for (Square s = 0; s < 64; ++s) {
    ctx.squareRow[s] = s / 8;
    ctx.squareFile[s] = s - 8 * ctx.squareRow[s];
    ctx.squareName[s] = {static_cast<char>(97 + ctx.squareFile[s]), static_cast<char>(56 - ctx.squareRow[s])};
    ctx.squareShade[s] = (ctx.squareRow[s] + ctx.squareFile[s]) % 2 == 0 ? 1 : 2;
  }
  ctx.pieceKind = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
  ctx.pieceSide = {0, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2};
}

void initGameContext(GameContext& ctx) {
  ctx = GameContext{};
  buildTables(ctx);
  // The turn's lists keep their storage from turn to turn.
  reserveAtLeast(ctx.legalMoves, kReservedListText);
  reserveAtLeast(ctx.rootMoves, kReservedListText);
}

void resetForNewGame(GameContext& ctx) {
  ctx.board = kInitialBoard;
  ctx.castlingRights = {1, 1, 1, 1};
  ctx.moveHistory.clear();
  ctx.setUpPosition = false;
  ctx.positionHistory.clear();
  ctx.sideToMove = 0;
  ctx.plyCount = 0;
  ctx.lastMoveEffects.capturedCode = kEmpty;
  ctx.enPassantFile = 0;
}
