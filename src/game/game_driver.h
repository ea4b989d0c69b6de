// The game driver: the rule steps of a turn in their fixed order, free of any drawing or input, and the
// one door through which every front end plays a move. The steps are numbered as the list above playGame
// in loop/game_loop.cpp numbers them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "chess/game_context.h"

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

// Whether the fourth occurrence of a position ends the game: by the game's own rule (the window, the
// page, the terminal game and every command but uci), or not, as in chess, whose games a GUI plays on.
enum class FourthOccurrence : uint8_t { endsTheGame, playsOn };

// statusOf under that rule: when the game plays on, a position's fourth occurrence is play, or check.
GameStatus statusUnder(const GameContext& ctx, FourthOccurrence rule);

// Whether an analysis consults the opening book (the game always does) or leaves it out, choosing
// among the candidates alone.
enum class BookUse : uint8_t { consult, skip };

// Turn step 6, the analysis: takes the legal moves as the turn's candidates (rootMoves), builds the
// candidate tree and the follow-ups, scores the candidates, selects one and, unless book is skip,
// consults the opening book, giving chosenMove. Runs on every turn that is not over, whoever is to
// move; the game state other than rootMoves and chosenMove is only read.
void analyseTurn(GameContext& ctx, BookUse book = BookUse::consult);

// Turn step 10: releases the per-turn arrays of the analysis (also when a new game abandons a turn).
void releaseTurnAnalysis(GameContext& ctx);

// Turn steps 8 and 9 for a move already entered or chosen: accepted and applied only when it is one of the
// turn's legal moves. The move is credited to whoever the mode gives the side to move (choosers).
bool playTurnMove(GameContext& ctx, std::string_view move);

// What a move read from outside the game (a GUI's, a record's) is at the turn begun on ctx: four
// characters, or five when a pawn reaching its last rank names its piece (q, r, b or n).
enum class OutsideMove : uint8_t {
  notAMove,   // not move text, a wrong promotion letter, or a letter on a move that is no promotion
  notLegal,   // move text that neither the game nor chess plays here
  gamesOwn,   // one of the turn's legal moves, with no letter or q: the move the game itself plays
  chessOnly,  // legal in chess only: an underpromotion, or a castling the game's stricter rule leaves out
};

// The kind of an outside move and, unless it is playable (gamesOwn or chessOnly), the sentence that
// says why not, starting with the move quoted: "e2e5" is not legal here.
struct OutsideMoveCheck {
  OutsideMove kind = OutsideMove::notAMove;
  std::string reason;
};
OutsideMoveCheck checkOutsideMove(const GameContext& ctx, std::string_view move);

// Turn steps 8 and 9 for an outside move: the game's own move is played as playTurnMove plays it; a
// castling that chess allows but the game leaves out is applied as the game applies any move; then an
// underpromoted pawn becomes its piece. Returns the reason of checkOutsideMove, with nothing applied,
// for a move that is not playable, or an empty string. The end of the game is not judged here.
std::string playOutsideMove(GameContext& ctx, std::string_view move);
