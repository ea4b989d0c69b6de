// Text that a player brings into the web page, PGN of one or more games or a FEN, read through the game
// floor's reader and import into the games the page lists, as JSON. The page's study program
// (page_study/main.cpp) hands it out; it needs no browser, so tests run it natively.
#pragma once

#include <string>
#include <string_view>

// The text as one JSON object: "error" (why the text is neither, "line N: ..." for PGN, "the FEN: ..."
// for a line read as a FEN; empty when it was read) and "games", one object each in the text's order:
// "tags" ([name, value] pairs as written), "fen" (the start, empty from the initial position), "moves"
// (four characters each, empty when refused), "plies", "result", "over", "side" (0 white, 1 black to
// move after the moves), "note" (castling rights the FEN gave that its pieces cannot have) and
// "refusal" (empty when the game's rules hold the game, else importPgnGame's reason with its
// half-move). A line holding a '/' and no tag is read as a FEN: one game of no moves from it.
std::string pageImportJson(std::string_view text);
