// Looking back (web/look_back.js) and the move a Why? explains (web/why.js), from looks written as the
// door hands them out: the list's keys, a half-move numbered from the game's start (a set-up game's
// too), who played it, and what is said of the position looked at.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {lookedSentence, numberedMove, plyAfterKey} from '../../web/look_back.js';
import {moveToExplain, playedByComputer} from '../../web/why.js';

// The door's look at ply of a game whose SAN and words are given, firstPly half-moves before its first.
function lookOf(san, words, ply, fields = {}) {
  return {reason: '', san, words, firstPly: 0, ply, board: '', status: 'play', english: '', side: ply % 2, ...fields};
}

const SAN = ['e4', 'e5', 'Nf3', 'Nc6'];
const WORDS = ['pawn e2 to e4', 'pawn e7 to e5', 'knight g1 to f3', 'knight b8 to c6'];

test(
    'the list\'s keys: arrows a half-move, Home and End, Enter or Space the one chosen; the first key opens at the last',
    () => {
      const cases = [
        // key, ply chosen (0: none yet), plies in the list, ply after
        ['ArrowLeft', 3, 4, 2],
        ['ArrowUp', 1, 4, 1],
        ['ArrowRight', 3, 4, 4],
        ['ArrowDown', 4, 4, 4],
        ['Home', 3, 4, 1],
        ['End', 1, 4, 4],
        ['Enter', 2, 4, 2],
        [' ', 2, 4, 2],
        ['ArrowLeft', 0, 4, 4],
        ['ArrowRight', 0, 4, 4],
        ['Home', 0, 4, 1],
        ['Enter', 0, 4, 4],
        ['ArrowRight', 0, 0, null],
        ['a', 2, 4, null],
        ['Escape', 2, 4, null],
      ];
      for (const [key, ply, plies, after] of cases)
        assert.equal(plyAfterKey(key, ply, plies), after, `${key} from ${ply} of ${plies}`);
    });

test('a half-move numbered from the game\'s start, a new game or a set-up one with either side to move', () => {
  const look = lookOf(SAN, WORDS, 4);
  assert.deepEqual([1, 2, 3, 4].map((ply) => numberedMove(look, ply)), ['1. e4', '1... e5', '2. Nf3', '2... Nc6']);
  // Set up at move 9 with black to move: 16 + 1 half-moves before the first.
  const setUp = lookOf(['Kd7', 'e4'], ['king e8 to d7', 'pawn e2 to e4'], 2, {firstPly: 17});
  assert.deepEqual([1, 2].map((ply) => numberedMove(setUp, ply)), ['9... Kd7', '10. e4']);
});

test('who played a half-move: the game in play says it by move, a kept game by side, another not at all', () => {
  const look = lookOf(SAN, WORDS, 4);
  const blackFirst = lookOf(['Kd7', 'e4'], ['king e8 to d7', 'pawn e2 to e4'], 2, {firstPly: 17});
  const cases = [
    [{byComputer: [false, true, false, true]}, look, [false, true, false, true]],
    [{people: [true, false]}, look, [false, true, false, true]],
    [{people: [false, true]}, look, [true, false, true, false]],
    [{people: [false, true]}, blackFirst, [false, true]],
    [{}, look, [null, null, null, null]],
    [{byComputer: [true]}, look, [true, null, null, null]],
  ];
  for (const [game, of, expected] of cases) {
    assert.deepEqual(expected.map((_, k) => playedByComputer(game, of, k + 1)), expected, JSON.stringify(game));
  }
});

test('the position looked at, said with the move, who played it, and check or the end', () => {
  const inPlay = {byComputer: [false, true, false, true]};
  const cases = [
    [inPlay, lookOf(SAN, WORDS, 4), 'After 2... Nc6: Quirval (black) played knight b8 to c6.'],
    [inPlay, lookOf(SAN, WORDS, 1), 'After 1. e4: You (white) played pawn e2 to e4.'],
    [{}, lookOf(SAN, WORDS, 3), 'After 2. Nf3: White played knight g1 to f3.'],
    [{}, lookOf(SAN, WORDS, 0), 'The start of the game, before its first move.'],
    [
      {},
      lookOf(
          ['f3', 'e6', 'g4', 'Qh4#'], ['pawn f2 to f3', 'pawn e7 to e6', 'pawn g2 to g4', 'queen d8 to h4'], 4,
          {status: 'checkmate', english: 'checkmate'}),
      'After 2... Qh4#: Black played queen d8 to h4. Checkmate.'
    ],
    [
      {people: [false, true]}, lookOf(['O-O'], ['king castles king side'], 1, {firstPly: 20, english: 'check'}),
      'After 11. O-O: Quirval (white) castled king side. Check.'
    ],
  ];
  for (const [game, look, sentence] of cases) assert.equal(lookedSentence(game, look), sentence);
});

test('the move a Why? explains: the one looked at, else the last of the game in play, none before a move', () => {
  const shown = {moves: 'e2e4e7e5', san: ['e4', 'e5'], byComputer: [false, true]};
  const kept = {fen: 'fen', moves: 'e8d7e2e4', people: [false, true]};
  const cases = [
    [{shown, look: null}, {game: {fen: '', moves: 'e2e4e7e5'}, ply: 2, byComputer: true}],
    [{shown: {moves: '', san: [], byComputer: []}, look: null}, null],
    [{shown: null, look: null}, null],
    [{shown, look: {game: kept, ply: 2, look: {firstPly: 17}}}, {game: kept, ply: 2, byComputer: true}],
    [{shown, look: {game: kept, ply: 1, look: {firstPly: 17}}}, {game: kept, ply: 1, byComputer: false}],
    [
      {shown, look: {game: {fen: '', moves: 'e2e4'}, ply: 1, look: {firstPly: 0}}},
      {game: {fen: '', moves: 'e2e4'}, ply: 1, byComputer: false}
    ],
    [{shown, look: {game: kept, ply: 0, look: {firstPly: 17}}}, null],
  ];
  for (const [page, expected] of cases) assert.deepEqual(moveToExplain(page), expected);
});
