// A game looked back on beside the game in play, read once: its start (a new game or a set-up
// position) and its moves, each in SAN and in words, or why the game's rules cannot hold it; replayed to
// any of its half-moves. The page's look-back board and the explanation of its moves both read it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chess/game_context.h"
#include "game/game_record.h"
#include "rules/fen.h"

inline constexpr std::string_view kNoSuchHalfMove = "The game has no such half-move.";

// A game to look through, read once: where it starts, its moves, each in SAN and in words, or why the
// game's rules cannot hold it.
struct LookedGame {
  bool setUp = false;  // it starts from start, not from a new game
  FenPosition start;
  std::vector<std::string> moves;  // four characters each
  ReplayedMoves replayed;
  std::string reason;  // empty when every move is held
};

// Reads a game from fen (empty for a new game) and moves (four characters each, run together), replayed
// whole under the rules of the game's own records: the reason says what refuses it, the FEN or the
// half-move (refusalReason), and then the game holds no moves.
void readLookedGame(std::string_view fen, std::string_view moves, LookedGame& game);

// The position after the first ply moves of game (0: its start) in ctx, the turn there begun. False
// when game was refused or ply is beyond its moves.
bool replayLookedGame(const LookedGame& game, int32_t ply, GameContext& ctx);

// The first count moves of game, as the record's replay takes them.
std::vector<std::string_view> movesOf(const LookedGame& game, size_t count);

// {"reason": reason}: the page's answer when a game or a half-move cannot be shown or told.
std::string reasonJson(std::string_view reason);
