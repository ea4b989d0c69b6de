// What the Games dialog says of a game (web/game_list.js): sides, date, result, length, refusal.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {broughtLine, broughtTitle, canPlayOn, keptLine, keptSides, movesCount, pgnFileOf} from '../../web/game_list.js';

test('a kept game in words', () => {
  assert.equal(keptSides([true, false]), 'You – Quirval');
  assert.equal(keptSides([false, false]), 'Quirval – Quirval');
  const entry = {date: '2025.01.02', result: '*', plies: 3, people: [false, true]};
  assert.equal(keptLine(entry, false), '2025-01-02 · unfinished · 2 moves');
  assert.equal(keptLine({...entry, result: '0-1', plies: 1}, true), '2025-01-02 · 0-1 · 1 move · in play here');
  assert.deepEqual([0, 1, 2, 3].map(movesCount), ['0 moves', '1 move', '1 move', '2 moves']);
});

test('a brought-in game in words: its tags, its end, its refusal', () => {
  const held = {
    tags: [['White', 'Ann'], ['Black', '?'], ['Date', '2024.03.??'], ['Event', 'Club']],
    fen: '',
    plies: 4,
    result: '0-1',
    over: true,
    refusal: ''
  };
  assert.equal(broughtTitle(held, 1), 'Ann – ?');
  assert.equal(broughtTitle({tags: [['White', '?']]}, 3), 'Game 3');
  assert.equal(broughtLine(held), '2024-03-?? · Club · 0-1 · 2 moves');
  assert.equal(
      broughtLine({...held, tags: [], over: false, fen: '8/8/8/8/8/8/8/K1k5 w - - 0 1'}),
      'unfinished · 2 moves · from a set-up position');
  assert.equal(broughtLine({...held, refusal: 'half-move 9, 5. bxa8=N: no.'}), 'Refused: half-move 9, 5. bxa8=N: no.');
  assert.deepEqual(
      [held, {...held, over: false}, {...held, over: false, fen: 'x'}, {...held, over: false, refusal: 'r'}].map(
          canPlayOn),
      [false, true, true, false]);
  assert.equal(pgnFileOf(['[A "1"]\n\n1. e4 *\n\n', '[B "2"]\n\n*\n']), '[A "1"]\n\n1. e4 *\n\n[B "2"]\n\n*\n\n');
});
