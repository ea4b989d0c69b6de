// The game driver: the rule steps of a turn in their fixed order, free of any drawing or input, and the
// one door through which every front end plays a move. The steps are numbered as the list above playGame
// in loop/game_loop.cpp numbers them.
#pragma once

#include <cstdint>
#include <string_view>

#include "chess/game_context.h"
#include "choice/opening_book.h"

enum class GameStatus { play, check, checkmate, stalemate, draw };

// The status in one lower-case word: play, check, checkmate, stalemate, draw.
const char* statusName(GameStatus status);

// The game's own words for a status, as the side panel shows them: ESCHEC, ESCHEC ET MAT, PAT,
// PARTIE REMISE; empty during play.
const char* statusWords(GameStatus status);

// A status in English, as players say it: check, checkmate, stalemate, draw by repetition; empty
// during play.
const char* statusInEnglish(GameStatus status);

// How a game ended, in the order of the texts that name it: none while it goes on.
enum class GameResult : uint8_t { none, whiteWins, blackWins, draw };

// The result of a game whose status is status, sideToMove being the side to move at its end: a
// checkmate is lost by the side to move, a stalemate or a repetition is a draw.
GameResult resultOf(GameStatus status, int32_t sideToMove);

// The result in English: "white wins", "black wins" or "a draw"; empty while the game goes on.
const char* resultInEnglish(GameStatus status, int32_t sideToMove);

// New game: the initial position and cleared histories (the display draws itself separately).
void startNewGame(GameContext& ctx);

// Turn step 2: appends the position record and sets repetitionDraw.
void recordPosition(GameContext& ctx);

// Turn step 4: square control map, then threat scan, move generation and legality filter.
void computeTurnRules(GameContext& ctx);

// Turn steps 2 and 4 together, for callers that draw nothing in between.
void beginTurn(GameContext& ctx);

// Turn step 5's decision: stalemate and checkmate first, then the draw, then check.
GameStatus statusOf(const GameContext& ctx);

inline bool isGameOver(GameStatus status) {
  return status == GameStatus::checkmate || status == GameStatus::stalemate || status == GameStatus::draw;
}

// Turn step 6, the analysis: takes the legal moves as the turn's candidates (rootMoves), builds the
// candidate tree and the follow-ups, scores the candidates, selects one and, unless book is skip,
// consults the opening book, giving chosenMove. Runs on every turn that is not over, whoever is to
// move; the game state other than rootMoves and chosenMove is only read.
void analyseTurn(GameContext& ctx, BookUse book = BookUse::consult);

// Turn step 10: releases the per-turn arrays of the analysis (also when a new game abandons a turn).
void releaseTurnAnalysis(GameContext& ctx);

// Turn steps 8 and 9 for a move already entered or chosen: accepted and applied only when it is one of the
// turn's legal moves.
bool playTurnMove(GameContext& ctx, std::string_view move);

// Turn steps 8 and 9 for a move read from outside the game (a GUI's, a record's): four characters, or five
// when a pawn reaching its last rank names its piece (q, r, b or n). The game's own move is played as
// playTurnMove plays it; a castling that chess allows but the game's stricter rule leaves out of the
// legal list is applied as the game applies any move; then an underpromoted pawn becomes its piece.
// False, with nothing applied, for any other move.
bool playOutsideMove(GameContext& ctx, std::string_view move);
