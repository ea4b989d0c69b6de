// The game as the web page shows it around the canvas, worked out from its moves alone through the
// game's own code: the moves in SAN and in words, the status, the PGN, and a typed move turned into
// the clicks that play it. The web build's door (web_page.h) uses it; it needs no browser, so tests
// run it natively.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chess/game_context.h"
#include "game/game_driver.h"
#include "game/game_record.h"
#include "ui/board_view.h"

// A game replayed from its moves: the position after them with its turn begun, and each half-move
// in SAN ("Nf3") and in words ("knight g1 to f3").
struct PageGame {
  std::unique_ptr<GameContext> ctx = std::make_unique<GameContext>();
  std::vector<std::string> san;
  std::vector<std::string> words;
  GameStatus status = GameStatus::play;
  std::string fen;       // the position the game was set up from, empty for a new game
  int32_t firstPly = 0;  // the half-moves before its first move, which number its moves (the FEN's)
};

// Replays moves (four characters each, from a new game, or from the position of fen when it is not
// empty) through the game record into game. False when the record refuses the FEN or the moves: a
// record from outside is taken whole or not at all.
bool replayPageGame(std::string_view moves, PageGame& game, std::string_view fen = {});

// How the game in play stands beside its moves: the mode and the orientation of the board, whether
// the program runs, and whether it waits for the person's move now.
struct PagePlay {
  GameMode mode = humanWhite;
  bool flipped = false;
  bool running = false;
  bool personToMove = false;
  std::span<const Chooser> choosers;  // who chose each half-move (GameContext::choosers)
  std::array<bool, 2> people{};       // the sides a person has played (sidesOfPeople)
};

// The page's view of the game as one JSON object: "moves" (the four-character moves run together),
// "san" and "words" (arrays, one entry a half-move), "status" (statusName), "message" (the game's own
// word), "english" (statusInEnglish), "result" (the PGN result), "winner" (resultInEnglish), "side"
// (0 white, 1 black to move), for a game set up from a FEN only "fen" (its start) and "firstPly" (the
// half-moves before its first move), "mode", "flipped", "running", "personToMove", "over" (the game has ended:
// checkmate, stalemate or draw), "byComputer" (an array, true where the computer chose the half-move)
// and "people" ([white, black], the sides a person has played, which the PGN's names follow).
std::string pageStateJson(const PageGame& game, const PagePlay& play);

// The game as PGN dated date (YYYY.MM.DD), its sides named by who played them (nameSides of people).
std::string pagePgn(const PageGame& game, std::array<bool, 2> people, std::string_view date);

// A move typed by the person as the clicks that play it on the board, or the one sentence that says
// why it cannot be played (and then no clicks).
struct TypedMoveClicks {
  std::string reason;
  std::vector<ScreenPoint> clicks;
};

// Reads text (e2e4, e2-e4 or SAN) as the person's move in game, played as play says. A square the
// person has clicked already (pendingSquare, its two-character name, or empty) is clicked again
// first, which erases it as a second click on the same square does.
TypedMoveClicks clicksForTypedMove(const PageGame& game, const PagePlay& play, std::string_view pendingSquare,
                                   std::string_view text);

// ---- Games kept: the page's list of games.

// A game's own record (its moves from a new game, or from fen when it is not empty, four characters
// each) as the page's list holds it,
// as one JSON object: "refusal" (empty when the rules take the record whole, else "half-move N: " and
// refusalReason), "plies" (its half-moves), "result" (the PGN result), "over" (the game has ended) and
// "side" (0 white, 1 black to move).
std::string pageRecordJson(std::string_view moves, std::string_view fen = {});

// The PGN of a game's own record (from fen when it is not empty) dated date, its sides named by people
// (pagePgn); empty when the rules refuse the record.
std::string pageRecordPgn(std::string_view moves, std::array<bool, 2> people, std::string_view date,
                          std::string_view fen = {});
