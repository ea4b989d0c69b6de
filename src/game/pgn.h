// The game as a PGN record: the seven-tag roster and the moves in SAN, for other chess programs.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chess/game_context.h"
#include "game/game_driver.h"

// The seven-tag roster, Result aside: it comes from the game.
struct PgnTags {
  std::string event = "Quirval";
  std::string site = "?";
  std::string date = "????.??.??";  // YYYY.MM.DD
  std::string round = "-";
  std::string white = "?";
  std::string black = "?";
  // The FEN of a game's set-up start, written with SetUp "1" after the roster; empty for a game from
  // the initial position. firstPly: the half-moves before its first move, which number the moves
  // (pgnOfGame and pgnOfMoves set it from the FEN).
  std::string fen;
  int32_t firstPly = 0;
};

constexpr size_t kPgnLineWidth = 80;

// The White and Black names of the sides, white then black, that a person has played (sidesOfPeople):
// Player for a person's side, Quirval for the computer's.
void nameSides(PgnTags& tags, std::array<bool, 2> people);

// "1-0" or "0-1" for a checkmate (the side to move has lost), "1/2-1/2" for stalemate and the
// repetition draw, "*" for a game still going.
const char* pgnResultOf(GameStatus status, Side sideToMove);

// The movetext's tokens before the result: each white move's number ("1.") then the moves in SAN,
// as in "1. e4 e5 2. Nf3"; from a start at firstPly (half-moves before the first move), numbered from
// there, a first move of black's after "12...".
std::vector<std::string> numberedMoves(const std::vector<std::string>& sanMoves, int32_t firstPly = 0);

// The tags in roster order (SetUp and FEN after them for a set-up start), a blank line, then the
// moves numbered from tags.firstPly and the result wrapped at 80 columns, and a blank line after them.
// The FEN is written as given: it reads no FEN, so that a program writing only games from the initial
// position (the page) carries no FEN reader.
std::string writePgn(const PgnTags& tags, const std::vector<std::string>& sanMoves, std::string_view result);

// The PGN of the game in ctx, whose current turn has begun (its rules and status are known), into out,
// its moves replayed from tags.fen when it has one, else from a new game. False, with out empty, when
// ctx.moveHistory is not a game the rules accept move by move from there.
bool pgnOfGame(const GameContext& ctx, const PgnTags& tags, std::string& out);

// The same for a game whose moves, as given (with their promotion letters: an underpromotion read
// from outside input is kept only there), led to ctx.
bool pgnOfMoves(const GameContext& ctx, std::span<const std::string_view> moves, const PgnTags& tags, std::string& out);
