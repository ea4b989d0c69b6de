// The one door between the web page and the game in it. The page reads the game through it (its moves,
// its status, its PGN, the board in words) and hands in through it what the person does outside the
// canvas: a typed move, one of the canvas's buttons, a game to take up. What it hands in reaches the
// game as the canvas's own input would, clicks and keys through the page's platform
// (src/platform/platform_web.*), so that the game plays it as the window plays a person's clicks. Only
// the web build (page/main.cpp, and page/look_door.cpp for looking back) implements it; the floors
// below app/ know nothing of a page.
//
// The page calls these between the game's waits, never while it computes (the page has one thread).
// Texts handed out live until the next call of the same function.
#pragma once

#include <cstdint>

extern "C" {

// The game as the page shows it, as the JSON object of pageStateJson (page_game.h): the moves so far,
// in SAN and in words, the status and result, the mode and orientation, whether the program runs and
// whether it waits for the person's move; and the game's rules that the page must not work out itself:
//   "over"        true when the game has ended (checkmate, stalemate or draw);
//   "byComputer"  one boolean a half-move, true where Quirval chose the move (the moves of a game taken
//                 up are credited by side, as its record's people say);
//   "people"      [white, black]: the sides a person has played, which the PGN's names follow. A side is
//                 a person's when a person chose any of its moves, or, while the game goes on, the mode
//                 gives it to the person. The page keeps this with its record (see quirval_page_take_up).
const char* quirval_page_state();

// A move typed by the person (e2e4, e2-e4, Nf3, O-O, e8=Q), its length bytes of text, all of them
// read (a zero byte among them is text that is not a move): an empty text when it is handed to the
// game as the two clicks that play it, otherwise the one sentence that says why not (then nothing
// changes).
const char* quirval_page_play(const char* text, int32_t length);

// The canvas's buttons, numbered for quirval_page_press.
enum PageButton : int32_t { pageNewGameAsWhite = 0, pageNewGameAsBlack = 1, pageAutoPlay = 2, pageEnd = 3 };

// Presses a canvas button, as a click on it: 1 when the game will take it, 0 when the canvas would
// not either (during automatic play, which reads only the escape key). pageEnd during automatic play
// hands in the escape key instead, which ends the program as the red arrow does during a person's game.
int32_t quirval_page_press(int32_t button);

// Where the pieces stand, rank by rank, in words (boardInWords).
const char* quirval_page_board();

// The game as PGN dated date (YYYY.MM.DD), its sides named by the game's one rule: Player for a side
// that "people" names, Quirval for the other.
const char* quirval_page_pgn(const char* date);

// Before the program starts (callMain): the game that its first game takes up, as the page keeps it,
// {moves, mode, flipped, people: [white, black]}: its moves (length bytes at moves, four characters
// each, run together, every byte of them read), its
// mode (0 the person as white, 1 as black, 2 automatic), whether the board is turned (0 or 1), and
// people as a bit mask (1 white, 2 black). The door checks everything about the record: whole
// four-character moves, at most kMaxRecordPlies of them, each legal at its turn and none after the
// game's end, a known mode, orientation and mask. 1 when it takes the record whole; 0 when it refuses
// it, and the first game is then a new one with the person as white; 0 too while the program runs.
// The page checks only the JSON's types. The program's next start alone takes the game up.
int32_t quirval_page_take_up(const char* moves, int32_t length, int32_t mode, int32_t flipped, int32_t people);

// Just before quirval_page_take_up, for that one call: the FEN of the position the record was set up
// from, its moves played from there and the game played on from there as a game set up is (no opening
// book); not called, or empty, for a record from a new game. quirval_page_take_up checks it too.
void quirval_page_take_up_fen(const char* fen);

// ---- Games kept (pageRecordJson and pageRecordPgn of page_game.h). Games brought in are read by the
// page's study program, loaded only then (src/app/page_study/).

// A game's own record (moves from a new game, or from fen when it is not empty) as the page's list holds
// it: whether the rules take it (with the half-move and reason when not), its length, result, end and
// side to move, as JSON.
const char* quirval_page_record(const char* moves, const char* fen);

// The PGN of a kept record (from fen when it is not empty) dated date, its sides named by people (1
// white, 2 black, as take_up's); empty when the rules refuse the record.
const char* quirval_page_record_pgn(const char* moves, int32_t people, const char* date, const char* fen);

// Looking back on a game (page_look.h): the page's own game or one it keeps, start empty for a new game
// or a FEN, moves four characters each, run together. Why a move was played is told by the study
// program (src/app/page_study/).

// The position after the first ply of the game's moves (0: its start) drawn as the window draws the
// board, turned as flipped (0 or 1), into a picture of its own (quirval_page_look_pixels): the game's
// canvas is left as it is. The JSON of lookJson: the game's moves in SAN and in words, the board there
// in words and its status; or its "reason" alone when the game or ply cannot be shown (no picture then).
const char* quirval_page_look(const char* start, const char* moves, int32_t ply, int32_t flipped);

// The picture of the last position quirval_page_look showed: "width" by "height" RGBA bytes, row by row.
const uint8_t* quirval_page_look_pixels();


// What the door asks of the page's platform (src/platform/platform_web.*): a left click at a logical
// pixel of the canvas, and a key, each queued behind the input already pending and taken by the game
// at its next look, as if the person had clicked or typed.
void quirval_web_queue_click(int32_t x, int32_t y);
void quirval_web_queue_key(const char* key);
}
