// The kept games (web/kept_games.js): one item a game, listed newest first, an item replaced only by the
// same game with more moves, items of another shape left alone, a refusing browser survived.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {currentId, forgetGames, isKeptKey, keepCurrentId, keepGame, KEPT_PREFIX, keptEntry, keptGames, newGameId, parseKept} from '../../web/kept_games.js';

// A local storage over a Map, with the Storage interface's key(n) and length; refuse names what it
// refuses ('set', 'open').
function fakeStorage(refuse = '') {
  const items = new Map();
  const storage = {
    items,
    get length() { return items.size; },
    key: (n) => [...items.keys()][n] ?? null,
    getItem: (key) => items.has(key) ? items.get(key) : null,
    setItem: (key, value) => {
      if (refuse === 'set') throw new DOMException('full', 'QuotaExceededError');
      items.set(key, String(value));
    },
    removeItem: (key) => items.delete(key),
  };
  return () => {
    if (refuse === 'open') throw new DOMException('refused', 'SecurityError');
    return storage;
  };
}

const state = (moves, result = '*') => ({moves, people: [true, false], san: Array(moves.length / 4).fill('x'), result});

test('games are kept one item each, listed the last changed first, and deleted', () => {
  const storage = fakeStorage();
  assert.equal(keepGame(storage, keptEntry('a1', '2025.01.02', 10, state('e2e4e7e5'))), 'kept');
  assert.equal(keepGame(storage, keptEntry('b2', '2025.01.03', 30, state('f2f3e7e5g2g4d8h4', '0-1'))), 'kept');
  assert.equal(keepGame(storage, keptEntry('a1', '2025.01.02', 40, state('e2e4e7e5g1f3'))), 'kept');
  storage().setItem(KEPT_PREFIX + 'zz', '{"id": "zz"}');  // another shape: left out, left alone
  storage().setItem('quirval.game', '{}');
  const games = keptGames(storage);
  assert.deepEqual(
      games.map((game) => [game.id, game.moves, game.plies, game.result]),
      [['a1', 'e2e4e7e5g1f3', 3, '*'], ['b2', 'f2f3e7e5g2g4d8h4', 4, '0-1']]);
  assert.deepEqual(parseKept(JSON.stringify(games[0])), games[0]);
  assert.ok(forgetGames(storage, ['a1']));
  assert.deepEqual(keptGames(storage).map((game) => game.id), ['b2']);
  assert.ok(storage().items.has(KEPT_PREFIX + 'zz'));
});

test('an item holding another game is not overwritten: the writer needs an id of its own', () => {
  const storage = fakeStorage();
  keepGame(storage, keptEntry('a1', '2025.01.02', 10, state('e2e4e7e5g1f3')));
  // Another tab took the same game up and played another move, or a game from the start.
  assert.equal(keepGame(storage, keptEntry('a1', '2025.01.02', 20, state('e2e4e7e5d2d4'))), 'taken');
  assert.equal(keepGame(storage, keptEntry('a1', '2025.01.02', 20, state('e2e4'))), 'taken');
  assert.equal(keptGames(storage)[0].moves, 'e2e4e7e5g1f3');
  assert.equal(keepGame(storage, keptEntry('a1', '2025.01.02', 20, state('e2e4e7e5g1f3b8c6'))), 'kept');
  // The same moves from another start are another game; a set-up game's entry keeps its FEN.
  const fen = '4k3/8/8/8/8/8/4P3/4K3 w - - 0 9';
  assert.equal(keepGame(storage, keptEntry('a1', '2025.01.02', 30, {...state('e2e4e7e5g1f3b8c6d2d4'), fen})), 'taken');
  assert.equal(keepGame(storage, keptEntry('f1', '2025.01.02', 30, {...state('e2e4'), fen})), 'kept');
  assert.equal(keepGame(storage, keptEntry('f1', '2025.01.02', 40, state('e2e4e8d8'))), 'taken');
  assert.equal(keptGames(storage)[0].fen, fen);
});

test('ids are distinct and of the kept shape; shapes that are not entries are refused', () => {
  const ids = new Set([newGameId(1, 0.1), newGameId(1, 0.2), newGameId(2, 0.1)]);
  assert.equal(ids.size, 3);
  const entry = keptEntry(newGameId(), '2025.01.02', 1, state('e2e4'));
  assert.deepEqual(parseKept(JSON.stringify(entry)), entry);
  for (const change
           of [{id: 'A/b'}, {id: ''}, {date: '2025-01-02'}, {at: 'now'}, {moves: 4}, {people: [true]}, {plies: 1.5},
               {result: 'won'}]) {
    assert.equal(parseKept(JSON.stringify({...entry, ...change})), null, JSON.stringify(change));
  }
  for (const text of ['', 'null', '[]', '{']) assert.equal(parseKept(text), null, text);
  assert.ok(isKeptKey(KEPT_PREFIX + 'x') && isKeptKey(null) && isKeptKey('quirval.game.id'));
  assert.ok(!isKeptKey('quirval.game') && !isKeptKey('other'));
});

test('a browser that refuses storage: nothing listed, the refusal said, no throw', () => {
  for (const refuse of ['set', 'open']) {
    const storage = fakeStorage(refuse);
    assert.equal(keepGame(storage, keptEntry('a1', '2025.01.02', 1, state('e2e4'))), 'refused');
    assert.deepEqual(keptGames(storage), []);
    keepCurrentId(storage, 'a1');
    assert.equal(currentId(storage), null);
  }
  const storage = fakeStorage();
  keepCurrentId(storage, 'a1');
  assert.equal(currentId(storage), 'a1');
  storage().setItem('quirval.game.id', '../x');
  assert.equal(currentId(storage), null);
});
