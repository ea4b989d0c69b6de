// The page's door to the program (web/door.js) over a stand-in for the program's memory: the texts
// handed in arrive whole, outside text with its length in bytes (a zero byte inside it included), and
// are freed, a call that fails frees them too, the stored game reaches quirval_page_take_up with the
// people as its bit mask, and the PGN is asked with the date alone.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {openDoor, peopleMask} from '../../web/door.js';

// The runtime's text functions over bytes, as emscripten's are: a text is written as UTF-8 with a zero
// byte after it (a U+0000 inside it is a zero byte too), and read back up to its first zero byte. The
// door's exports are given in exports; a call is recorded with each text handed in read whole (every
// byte written before its terminating zero).
function fakeProgram(exports) {
  const heap = new Uint8Array(1 << 16);
  const memory = new Map();  // the place of each allocation and its size
  let next = 4096;  // above every number the tests hand in, so that no number reads as a place
  const decode = (from, to) => new TextDecoder().decode(heap.subarray(from, to));
  const program = {
    memory,
    calls: [],
    lengthBytesUTF8: (text) => new TextEncoder().encode(text).length,
    _malloc: (size) => {
      const place = next;
      next += size;
      memory.set(place, size);
      return place;
    },
    _free: (place) => {
      assert.ok(memory.delete(place), `free of ${place}, which is not allocated`);
    },
    stringToUTF8: (text, place, size) => {
      const bytes = new TextEncoder().encode(text);
      assert.equal(bytes.length + 1, size, 'room for the text and its zero');
      heap.set(bytes, place);
      heap[place + bytes.length] = 0;
    },
    UTF8ToString: (place) => decode(place, heap.indexOf(0, place)),
    // The length bytes at place, as the program reads a text handed in with its length.
    read: (place, length) => decode(place, place + length),
    handOut: (text) => {
      const size = program.lengthBytesUTF8(text) + 1;
      const place = program._malloc(size);
      program.stringToUTF8(text, place, size);
      return place;
    },
  };
  for (const [name, body] of Object.entries(exports)) {
    program['_' + name] = (...args) => {
      program.calls.push(
          [name, ...args.map((arg) => (memory.has(arg) ? decode(arg, arg + memory.get(arg) - 1) : arg))]);
      return body(program, ...args);
    };
  }
  return program;
}

test('the people as the door\'s mask: 1 white, 2 black', () => {
  const cases = [[[false, false], 0], [[true, false], 1], [[false, true], 2], [[true, true], 3]];
  for (const [people, mask] of cases) assert.equal(peopleMask(people), mask, JSON.stringify(people));
});

test('texts in and out, each text handed in freed after the call', () => {
  const handedOut = new Set();
  const out = (program, text) => {
    const place = program.handOut(text);
    handedOut.add(place);
    return place;
  };
  const program = fakeProgram({
    quirval_page_state: (p) => out(p, '{"moves":"e2e4","over":false,"byComputer":[false],"people":[true,false]}'),
    quirval_page_play: (p, at, length) => {
      const move = p.read(at, length);
      if (move === 'e2e5') return out(p, 'The pawn on e2 cannot go to e5 now.');
      return out(p, /^[\x20-\x7e♞]+$/.test(move) ? '' : 'That is not a move: type one such as e2e4 or Nf3.');
    },
    quirval_page_pgn: (p) => out(p, '[Event "Quirval game"]\n'),
    quirval_page_take_up: (p, at, length) => (/^([a-h][1-8]){2}(([a-h][1-8]){2})*$/.test(p.read(at, length)) ? 1 : 0),
    quirval_page_press: (_, button) => (button === 3 ? 1 : 0),
  });
  const door = openDoor(program);
  assert.deepEqual(door.state(), {moves: 'e2e4', over: false, byComputer: [false], people: [true, false]});
  assert.equal(door.play('e2e5'), 'The pawn on e2 cannot go to e5 now.');
  assert.equal(door.play('Nf3 ♞'), '');
  // Everything after a zero byte reaches the program too, which refuses the whole.
  assert.equal(door.play('e4\u0000xyz'), 'That is not a move: type one such as e2e4 or Nf3.');
  assert.equal(door.pgn('2025.03.09'), '[Event "Quirval game"]\n');
  assert.equal(door.takeUp({moves: 'e2e4e7e5', mode: 1, flipped: true, people: [false, true]}), true);
  assert.equal(door.takeUp({moves: 'e2e4e7', mode: 0, flipped: false, people: [true, true]}), false);
  assert.equal(door.takeUp({moves: 'e2e4\u0000e7e5', mode: 0, flipped: false, people: [true, false]}), false);
  assert.equal(door.press(3), true);
  assert.equal(door.press(0), false);
  assert.deepEqual(program.calls, [
    ['quirval_page_state'],
    ['quirval_page_play', 'e2e5', 4],
    ['quirval_page_play', 'Nf3 ♞', 7],
    ['quirval_page_play', 'e4\u0000xyz', 6],
    ['quirval_page_pgn', '2025.03.09'],
    ['quirval_page_take_up', 'e2e4e7e5', 8, 1, 1, 2],
    ['quirval_page_take_up', 'e2e4e7', 6, 0, 0, 3],
    ['quirval_page_take_up', 'e2e4\u0000e7e5', 9, 0, 0, 1],
    ['quirval_page_press', 3],
    ['quirval_page_press', 0],
  ]);
  const left = [...program.memory.keys()].filter((place) => !handedOut.has(place));
  assert.deepEqual(left, [], 'every text handed in is freed');
});

test('a game set up from a FEN: its FEN handed in just before its record, and read with it', () => {
  const program = fakeProgram({
    quirval_page_take_up_fen: () => {},
    quirval_page_take_up: () => 1,
    quirval_page_record: (p) => p.handOut('{"plies":1}'),
    quirval_page_record_pgn: (p) => p.handOut('[FEN "F"]'),
  });
  const door = openDoor(program);
  assert.equal(door.takeUp({moves: 'g8f6', mode: 0, flipped: false, people: [true, false], fen: 'F'}), true);
  assert.equal(door.takeUp({moves: 'e2e4', mode: 0, flipped: false, people: [true, false], fen: ''}), true);
  assert.deepEqual(door.record('g8f6', 'F'), {plies: 1});
  assert.equal(door.recordPgn('g8f6', [true, false], '2025.01.02', 'F'), '[FEN "F"]');
  door.record('e2e4');
  assert.deepEqual(program.calls, [
    ['quirval_page_take_up_fen', 'F'],
    ['quirval_page_take_up', 'g8f6', 4, 0, 0, 1],
    ['quirval_page_take_up', 'e2e4', 4, 0, 0, 1],
    ['quirval_page_record', 'g8f6', 'F'],
    ['quirval_page_record_pgn', 'g8f6', 1, '2025.01.02', 'F'],
    ['quirval_page_record', 'e2e4', ''],
  ]);
});

test('a call that fails still frees what was handed in', () => {
  const program = fakeProgram({
    quirval_page_play: () => {
      throw new Error('the program trapped');
    }
  });
  assert.throws(() => openDoor(program).play('e2e4'), /trapped/);
  assert.equal(program.memory.size, 0);
});

test('a look: the game\'s start and moves handed in and freed, the picture copied out of memory', () => {
  const handedOut = new Set();
  const out = (program, text) => {
    const place = program.handOut(text);
    handedOut.add(place);
    return place;
  };
  const program = fakeProgram({
    quirval_page_look: (p, start, moves, ply) =>
        out(p,
            p.UTF8ToString(moves) === 'e2e5' ? '{"reason":"Half-move 1: \\"e2e5\\" is not legal here."}' :
                                             `{"reason":"","ply":${ply},"width":2,"height":1}`),
    quirval_page_look_pixels: () => 4,
  });
  // The picture's 2 by 1 RGBA bytes at place 4 of the program's memory, copied: the program may reuse it.
  program.HEAPU8 = Uint8Array.from({length: 16}, (_, k) => k);
  const door = openDoor(program);
  const look = door.look({fen: 'FEN', moves: 'e2e4'}, 1, true);
  program.HEAPU8[4] = 99;
  assert.deepEqual(
      {...look, pixels: [...look.pixels]},
      {reason: '', ply: 1, width: 2, height: 1, pixels: [4, 5, 6, 7, 8, 9, 10, 11]});
  assert.deepEqual(door.look({fen: '', moves: 'e2e5'}, 0, false), {reason: 'Half-move 1: "e2e5" is not legal here.'});
  assert.deepEqual(program.calls.filter(([name]) => name !== 'quirval_page_look_pixels'), [
    ['quirval_page_look', 'FEN', 'e2e4', 1, 1],
    ['quirval_page_look', '', 'e2e5', 0, 0],
  ]);
  const left = [...program.memory.keys()].filter((place) => !handedOut.has(place));
  assert.deepEqual(left, [], 'every text handed in is freed');
});
