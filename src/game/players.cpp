// The game's modes as players: the computer takes black, white, or both sides.
#include "game/players.h"

bool computerToMove(const GameContext& ctx) {
  return ctx.gameMode == autoPlay || (ctx.gameMode == humanBlack && ctx.sideToMove == kWhite) ||
         (ctx.gameMode == humanWhite && ctx.sideToMove == kBlack);
}
