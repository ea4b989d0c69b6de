// Every game the page has seen, kept in the browser's local storage one item a game, under
// quirval.kept.<id>: each tab writes only its own game's item, and an item is only ever replaced by the
// same game with more moves, so that two tabs never overwrite each other's games. What is stored is
// outside input: an item of another shape is left out of the list, never deleted.

export const KEPT_PREFIX = 'quirval.kept.';
// The id of the kept game that the stored current game (stored_game.js) is, for its next take-up.
export const CURRENT_ID_KEY = 'quirval.game.id';

const ID = /^[0-9a-z]{1,24}$/;
const RESULTS = ['1-0', '0-1', '1/2-1/2', '*'];

// A new game's id: the time and a random part, in base 36.
export function newGameId(now = Date.now(), random = Math.random()) {
  return now.toString(36) + Math.floor(random * 36 ** 6).toString(36);
}

// The kept entry of the game shown (the door's state): started on date (YYYY.MM.DD), last changed at
// (milliseconds since 1970); a game set up from a position keeps its fen.
export function keptEntry(id, date, at, state) {
  return {
    id,
    date,
    at,
    moves: state.moves,
    people: state.people.slice(),
    plies: state.san.length,
    result: state.result,
    ...(state.fen ? {fen: state.fen} : {}),
  };
}

const isBoolean = (value) => typeof value === 'boolean';

// The entry in text, or null when it is not one.
export function parseKept(text) {
  let value = null;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  const ok = value !== null && typeof value === 'object' && typeof value.id === 'string' && ID.test(value.id) &&
      typeof value.date === 'string' && /^\d{4}\.\d\d\.\d\d$/.test(value.date) && Number.isFinite(value.at) &&
      typeof value.moves === 'string' && Array.isArray(value.people) && value.people.length === 2 &&
      value.people.every(isBoolean) && Number.isInteger(value.plies) && RESULTS.includes(value.result) &&
      typeof (value.fen ?? '') === 'string';
  return ok ? value : null;
}

// Whether a storage event's key may have changed the kept games (null: the storage was cleared).
export function isKeptKey(key) { return key === null || key.startsWith(KEPT_PREFIX) || key === CURRENT_ID_KEY; }

// The kept games, the last changed first; [] when the browser refuses its storage.
export function keptGames(storage) {
  const games = [];
  try {
    const items = storage();
    for (let k = 0; k < items.length; k++) {
      const key = items.key(k);
      if (!key.startsWith(KEPT_PREFIX)) continue;
      const entry = parseKept(items.getItem(key));
      if (entry && KEPT_PREFIX + entry.id === key) games.push(entry);
    }
  } catch {
    return [];
  }
  return games.sort((a, b) => b.at - a.at);
}

// Whether two games (kept entries, records, the door's state) begin at the same position.
export const sameStart = (a, b) => (a.fen || '') === (b.fen || '');

// Stores entry in its item: 'kept'; 'taken' when the item holds another game that entry's moves do not
// extend (another tab's: entry needs an id of its own); 'refused' when the browser keeps nothing more.
export function keepGame(storage, entry) {
  try {
    const items = storage();
    const held = parseKept(items.getItem(KEPT_PREFIX + entry.id));
    if (held && !(entry.moves.startsWith(held.moves) && sameStart(held, entry))) return 'taken';
    items.setItem(KEPT_PREFIX + entry.id, JSON.stringify(entry));
    return 'kept';
  } catch {
    return 'refused';
  }
}

// Deletes the kept games of ids; false when the browser refuses.
export function forgetGames(storage, ids) {
  try {
    const items = storage();
    ids.forEach((id) => items.removeItem(KEPT_PREFIX + id));
    return true;
  } catch {
    return false;
  }
}

// The id stored beside the current game, or null.
export function currentId(storage) {
  try {
    const id = storage().getItem(CURRENT_ID_KEY);
    return id !== null && ID.test(id) ? id : null;
  } catch {
    return null;
  }
}

export function keepCurrentId(storage, id) {
  try {
    storage().setItem(CURRENT_ID_KEY, id);
  } catch {
    // The kept game itself says when the browser refuses.
  }
}
