// The door to the program (src/app/page/web_page.h) as JavaScript functions: texts handed in are
// written into the program's memory and freed after the call, texts handed out are read from it. The
// program answers everything about the game; the page asks.

// The sides a person has played, [white, black], as the door's bit mask: 1 white, 2 black.
export function peopleMask([white, black]) { return (white ? 1 : 0) | (black ? 2 : 0); }

// Calls call with texts written into the memory of module (a loaded program) as NUL-terminated
// strings, each freed after the call.
export function withTextsIn(module, texts, call) {
  const places = [];
  try {
    for (const text of texts) {
      const size = module.lengthBytesUTF8(text) + 1;
      const place = module._malloc(size);
      places.push(place);
      module.stringToUTF8(text, place, size);
    }
    return call(...places);
  } finally {
    places.forEach((place) => module._free(place));
  }
}

// The door of module, the loaded program (createQuirval's).
export function openDoor(module) {
  const withTexts = (texts, call) => withTextsIn(module, texts, call);
  // Outside text (a typed move, a stored record) goes in with its length in bytes, so that the program
  // reads all of it: a zero byte inside it would otherwise end it there.
  const withWholeText = (value, call) => withTexts([value], (at) => call(at, module.lengthBytesUTF8(value)));
  const text = (place) => module.UTF8ToString(place);
  return {
    // The game as the page shows it (pageStateJson): its moves, SAN and words, whether it is over,
    // who chose each move, the sides people have played, the mode and orientation.
    state: () => JSON.parse(text(module._quirval_page_state())),
    // A typed move: '' when it is played, else the sentence that says why not.
    play: (move) => withWholeText(move, (at, length) => text(module._quirval_page_play(at, length))),
    // A canvas button (0 new game as white, 1 as black, 2 automatic play, 3 end): true when taken.
    press: (button) => module._quirval_page_press(button) === 1,
    board: () => text(module._quirval_page_board()),
    // The game as PGN, dated date (YYYY.MM.DD); the program names the sides.
    pgn: (date) => withTexts([date], (at) => text(module._quirval_page_pgn(at))),
    // Before the program starts: the stored game for it to take up, from its FEN when it has one; true
    // when the rules accept it.
    takeUp: (record) => {
      if (record.fen) withTexts([record.fen], module._quirval_page_take_up_fen);
      return withWholeText(
          record.moves,
          (at, length) => module._quirval_page_take_up(
                              at, length, record.mode, record.flipped ? 1 : 0, peopleMask(record.people)) === 1);
    },
    // ---- Games kept.
    // A kept record's moves, from fen when it has one: {refusal, plies, result, over, side} (pageRecordJson).
    record: (moves, fen = '') =>
        withTexts([moves, fen], (at, from) => JSON.parse(text(module._quirval_page_record(at, from)))),
    // A kept record's PGN dated date, its sides named by people; '' when the rules refuse it.
    recordPgn: (moves, people, date, fen = '') => withTexts(
        [moves, date, fen], (at, on, from) => text(module._quirval_page_record_pgn(at, peopleMask(people), on, from))),
    // A game ({fen: '' or a FEN, moves}) after ply of its half-moves, drawn apart from the game's canvas:
    // the look's JSON (page_look.h), with pixels, its picture's RGBA bytes, unless it has a reason.
    look: (game, ply, flipped) => withTexts(
        [game.fen || '', game.moves],
        (start, moves) => {
          const look = JSON.parse(text(module._quirval_page_look(start, moves, ply, flipped ? 1 : 0)));
          if (!look.reason) {
            const at = module._quirval_page_look_pixels();
            look.pixels = module.HEAPU8.slice(at, at + look.width * look.height * 4);
          }
          return look;
        }),
  };
}
