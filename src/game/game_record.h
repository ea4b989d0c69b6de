// The game record: a game as its list of moves, replayed through the turn driver with the reason of a
// refusal, written in SAN and in words, and who played its sides.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chess/game_context.h"
#include "game/game_driver.h"
#include "rules/fen.h"

// The longest game a record may hold, in half-moves: far beyond any game played, and a bound on what a
// record from outside (one kept by the page, one brought in) can make the program replay.
inline constexpr int32_t kMaxRecordPlies = 4000;

// What refuses a record at one of its half-moves.
enum class RecordFault : uint8_t {
  none,         // nothing: the record is taken whole
  tooLong,      // more than kMaxRecordPlies half-moves
  notPlayable,  // the move is not one that the rules let stand here (kind says what it is)
  afterTheEnd,  // the move comes after the game's end (end says how it ended)
};

// Why a record is refused: the half-move (from 1) that cannot be played and what is wrong with it, which
// refusalReason says in a sentence; halfMove 0 when the record is taken whole.
struct RecordRefusal {
  int32_t halfMove = 0;
  RecordFault fault = RecordFault::none;
  std::string move;                          // the move refused, as the record gives it
  OutsideMove kind = OutsideMove::notLegal;  // notPlayable: the move's kind (notLegal too for a move
                                             // that chess alone plays, in a record of the game's own)
  GameStatus end = GameStatus::play;         // how the game stood: after the end, how it ended
};

// The sentence of a refusal, starting with the move quoted: "e2e5" is not legal here, "a2a3" comes
// after the end of the game (checkmate), or: the game is longer than 4000 half-moves.
std::string refusalReason(const RecordRefusal& refusal);

inline bool isRefused(const RecordRefusal& refusal) { return refusal.halfMove > 0; }

// What a replay holds a record to: when the game ends, and whether moves that only chess plays (a GUI's
// underpromotion or castling, see OutsideMove) may stand in it, or only the game's own moves.
struct RecordRules {
  FourthOccurrence fourthOccurrence = FourthOccurrence::endsTheGame;
  bool chessOnlyMoves = true;
};

// The rules of the game's own records (the window's, the page's): the game's moves only, ended by the
// fourth occurrence.
inline constexpr RecordRules kGamesOwnRecord{FourthOccurrence::endsTheGame, false};

// A record as it was replayed: each half-move in SAN ("Nf3") and in words ("knight g1 to f3").
struct ReplayedMoves {
  std::vector<std::string> san;
  std::vector<std::string> words;
};

// Plays half-move number halfMove of a record (from 1) at the turn begun on ctx, as replayMoves plays
// each; the next turn is not begun. Refused, with nothing applied, when the move is not one
// (checkOutsideMove), comes after the end of the game, or is not legal here under rules. When replayed
// is given, the move played is appended to it.
RecordRefusal playRecordMove(GameContext& ctx, std::string_view move, int32_t halfMove, RecordRules rules,
                             ReplayedMoves* replayed = nullptr);

// Plays moves in order from the position in ctx, each at a turn begun for it, then begins the turn of
// the position reached. The first move that playRecordMove refuses refuses the record there, the moves
// before it played.
RecordRefusal replayMoves(GameContext& ctx, std::span<const std::string_view> moves, RecordRules rules,
                          ReplayedMoves* replayed = nullptr);

// A record's text, four characters a move run together (as moveHistory keeps them), cut into its
// moves; a last piece shorter than a move is kept as one, for the replay to refuse. Refused when it is
// longer than kMaxRecordPlies half-moves.
RecordRefusal movesOfRecord(std::string_view record, std::vector<std::string_view>& moves);

// A game's own record (its text as movesOfRecord reads it) replayed from a new game in ctx, under
// kGamesOwnRecord.
RecordRefusal replayRecord(GameContext& ctx, std::string_view record, ReplayedMoves* replayed = nullptr);

// Credits the moves of ctx's game by side: a move of a side that people names was a person's, any other
// the computer's. A record that keeps only who played which side (the page's) is taken up so.
void creditMovesBySide(GameContext& ctx, std::array<bool, 2> people);

// A record's moves (each may carry its promotion letter) played from a new game, in SAN, into san.
// False, with san empty, when they are not a game the rules accept move by move.
bool sanOfRecord(std::span<const std::string_view> moves, std::vector<std::string>& san);

// The same from a set-up start (a FEN) rather than a new game.
bool sanOfRecordFrom(const FenPosition& start, std::span<const std::string_view> moves, std::vector<std::string>& san);

// The game in ctx in SAN, its moves replayed from a new game: sanOfRecord of moveHistory. False for a
// game from a set-up position, which moveHistory does not begin.
bool sanOfGame(const GameContext& ctx, std::vector<std::string>& san);

// The sides a person has played, white then black, which the PGN's names follow: a side is a person's
// when a person chose any of its moves, or, while the game goes on (gameOver false), the mode gives the
// side to the person; every other side is the computer's.
std::array<bool, 2> sidesOfPeople(const GameContext& ctx, bool gameOver);
