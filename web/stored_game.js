// The game as the browser keeps it between visits, {moves, mode, flipped, people} and for a game set up
// from a position its "fen" (absent or empty for a new game), under one key of
// its local storage. What is stored is outside input: the page takes only the exact shape, and the
// program's door then checks the game itself (whole moves, its length, every move legal at its turn).

export const STORE_KEY = 'quirval.game';

// The record of the game shown: its moves, the mode it is played in, the board's orientation, and
// the sides people have played (the door's state, which names them in the PGN).
export function recordOf(state, mode) {
  const record = {moves: state.moves, mode, flipped: state.flipped, people: state.people.slice()};
  if (state.fen) record.fen = state.fen;
  return record;
}

const isBoolean = (value) => typeof value === 'boolean';
// An integer that reaches the door's int32_t as it is.
const isInt32 = (value) => Number.isInteger(value) && (value | 0) === value;

// The record in text, or null when the text is not one: not JSON, another shape, a field missing or
// one too many, a field of another type.
export function parseRecord(text) {
  let value = null;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  const isRecord = value !== null && typeof value === 'object' && !Array.isArray(value) &&
      Object.keys(value).length === ('fen' in value ? 5 : 4) && typeof (value.fen ?? '') === 'string' &&
      typeof value.moves === 'string' && isInt32(value.mode) && isBoolean(value.flipped) &&
      Array.isArray(value.people) && value.people.length === 2 && value.people.every(isBoolean);
  return isRecord ? value : null;
}

// What the page keeps in the browser: storage() opens its local storage (opening it can itself be
// refused), usable goes false once the browser has refused it, kept is the text stored last.
export function newKeeper(storage) { return {storage, usable: true, kept: ''}; }

// The game stored by an earlier visit: {found: 'record', record}, or found 'none' (nothing stored),
// 'unreadable' (something that is not a record) or 'refused' (the browser keeps nothing).
export function storedRecord(keeper) {
  let text = null;
  try {
    text = keeper.storage().getItem(STORE_KEY);
  } catch {
    keeper.usable = false;
    return {found: 'refused', record: null};
  }
  if (text === null) return {found: 'none', record: null};
  const record = parseRecord(text);
  return record === null ? {found: 'unreadable', record: null} : {found: 'record', record};
}

// Stores record unless it is the one stored last. True when the browser refuses it now, for the
// first time: it is not asked again.
export function keepRecord(keeper, record) {
  const text = JSON.stringify(record);
  if (!keeper.usable || text === keeper.kept) return false;
  try {
    keeper.storage().setItem(STORE_KEY, text);
    keeper.kept = text;
    return false;
  } catch {
    keeper.usable = false;
    return true;
  }
}
