// The game kept in the browser (web/stored_game.js): the page takes back exactly the records it
// stores, the empty game of a page reloaded before any move among them, refuses every other shape,
// and goes on quietly when the browser keeps nothing.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {keepRecord, newKeeper, parseRecord, recordOf, STORE_KEY, storedRecord} from '../../web/stored_game.js';

// A local storage that keeps items in a Map, and refuses what refuse names ('get', 'set', 'open').
function fakeStorage(refuse = '') {
  const items = new Map();
  const storage = {
    items,
    getItem: (key) => {
      if (refuse === 'get') throw new DOMException('refused', 'SecurityError');
      return items.has(key) ? items.get(key) : null;
    },
    setItem: (key, value) => {
      if (refuse === 'set') throw new DOMException('refused', 'QuotaExceededError');
      items.set(key, String(value));
    },
  };
  return () => {
    if (refuse === 'open') throw new DOMException('refused', 'SecurityError');
    return storage;
  };
}

test('the records the page stores are the records it takes back', () => {
  const states = [
    {moves: '', flipped: false, people: [false, false]},  // reloaded before any move
    {moves: 'e2e4e7e5', flipped: false, people: [true, false]},
    {moves: 'e2e4', flipped: true, people: [false, true]},
    {moves: 'g8f6', flipped: false, people: [true, false], fen: '4k3/8/8/8/8/8/4P3/4K3 b - - 0 9'},
  ];
  for (const [k, state] of states.entries()) {
    const record = recordOf(state, k);
    assert.deepEqual(parseRecord(JSON.stringify(record)), record, JSON.stringify(record));
    // A new game's record has no fen at all, as the records kept before set-up games were.
    assert.equal(record.fen, state.fen, JSON.stringify(record));
  }
  assert.deepEqual(
      parseRecord(JSON.stringify({moves: '', mode: 0, flipped: false, people: [true, false], fen: ''})).fen, '');
});

test('any other text is not a record', () => {
  const record = (fields) => JSON.stringify({moves: 'e2e4', mode: 0, flipped: false, people: [true, false], ...fields});
  const cases = [
    ['not JSON', '{"moves": "e2e4'],
    ['null', 'null'],
    ['a string', '"e2e4"'],
    ['an array', '["e2e4", 0, false]'],
    ['a field too many', record({extra: 1})],
    ['moves as a number', record({moves: 24})],
    ['the mode as text', record({mode: '0'})],
    ['a fractional mode', record({mode: 0.5})],
    ['a mode past int32_t, which would wrap to 1', record({mode: 2 ** 32 + 1})],
    ['the orientation as text', record({flipped: 'yes'})],
    ['people as a mask', record({people: 1})],
    ['three people', record({people: [true, false, false]})],
    ['people as numbers', record({people: [1, 0]})],
    ['the FEN as a number', record({fen: 1})],
    ['the FEN and a field too many', record({fen: '', extra: 1})],
  ];
  for (const [what, text] of cases) assert.equal(parseRecord(text), null, what);
  const {moves, ...withoutMoves} = JSON.parse(record({}));
  assert.equal(
      parseRecord(JSON.stringify({...withoutMoves, extra: moves})), null, 'a field missing, another in its place');
});

test('a stored record found, none, unreadable, or storage refused', () => {
  const record = {moves: 'e2e4', mode: 1, flipped: true, people: [false, true]};
  const stored = fakeStorage();
  stored().setItem(STORE_KEY, JSON.stringify(record));
  assert.deepEqual(storedRecord(newKeeper(stored)), {found: 'record', record});
  assert.deepEqual(storedRecord(newKeeper(fakeStorage())), {found: 'none', record: null});
  const damaged = fakeStorage();
  damaged().setItem(STORE_KEY, '{"moves":');
  assert.deepEqual(storedRecord(newKeeper(damaged)), {found: 'unreadable', record: null});
  for (const refuse of ['open', 'get']) {
    const keeper = newKeeper(fakeStorage(refuse));
    assert.deepEqual(storedRecord(keeper), {found: 'refused', record: null}, refuse);
    assert.equal(keeper.usable, false, `${refuse}: the storage is not asked to keep anything`);
  }
});

test('keeping: each new record once, a refusal said once and then storage left alone', () => {
  const storage = fakeStorage();
  const keeper = newKeeper(storage);
  const record = {moves: 'e2e4', mode: 0, flipped: false, people: [true, false]};
  assert.equal(keepRecord(keeper, record), false);
  assert.equal(storage().items.get(STORE_KEY), JSON.stringify(record));
  storage().items.clear();
  assert.equal(keepRecord(keeper, {...record}), false);
  assert.equal(storage().items.size, 0, 'the same record is not stored again');
  keepRecord(keeper, {...record, moves: 'e2e4e7e5'});
  assert.equal(JSON.parse(storage().items.get(STORE_KEY)).moves, 'e2e4e7e5');

  const refusing = newKeeper(fakeStorage('set'));
  assert.equal(keepRecord(refusing, record), true, 'the first refusal is told');
  assert.equal(keepRecord(refusing, {...record, moves: ''}), false, 'and only the first');
});
