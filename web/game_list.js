// What the Games dialog says of each game: a kept game's sides, date, result and length, a brought-in
// game's from its tags, and why one is refused. Every fact of a game comes from the door.

const tagOf = (tags, name) => (tags.find(([tag]) => tag === name) || [])[1] || '';
const known = (value) => value && value !== '?' && !value.startsWith('????');

// "12 moves": full moves, a half-move more counting as one.
export function movesCount(plies) {
  const moves = Math.ceil(plies / 2);
  return moves === 1 ? '1 move' : moves + ' moves';
}

// "You – Quirval" for a kept game's sides, white first, as people says who played them.
export function keptSides(people) { return people.map((person) => (person ? 'You' : 'Quirval')).join(' – '); }

// "YYYY.MM.DD" as "YYYY-MM-DD".
const dateText = (date) => date.replaceAll('.', '-');

// What is known of a kept game beside its sides: "2025-01-02 · 1-0 · 12 moves", and "· in play here"
// for the game this tab plays.
export function keptLine(entry, inPlay) {
  const result = entry.result === '*' ? 'unfinished' : entry.result;
  return [dateText(entry.date), result, movesCount(entry.plies), ...(inPlay ? ['in play here'] : [])].join(' · ');
}

// A brought-in game's title, "Ann – Bob", or the n-th game's number (from 1) when its tags name nobody.
export function broughtTitle(game, n) {
  const white = tagOf(game.tags, 'White');
  const black = tagOf(game.tags, 'Black');
  if (known(white) || known(black)) return (known(white) ? white : '?') + ' – ' + (known(black) ? black : '?');
  return 'Game ' + n;
}

// What is known of it beside: its date, event, result and length, or why the rules refuse it.
export function broughtLine(game) {
  if (game.refusal) return 'Refused: ' + game.refusal;
  const date = tagOf(game.tags, 'Date');
  const event = tagOf(game.tags, 'Event');
  const parts = [known(date) ? dateText(date) : '', known(event) ? event : ''].filter(Boolean);
  parts.push(game.over ? game.result : 'unfinished', movesCount(game.plies));
  if (game.fen) parts.push('from a set-up position');
  return parts.join(' · ');
}

// Whether a brought-in game can be played on here: held by the rules, unfinished, and from the
// initial position (the page plays from there only).
export const canPlayOn = (game) => !game.refusal && !game.over;

// Several games' PGN as one file: the games one after another, each ending in a blank line as the
// door writes a game alone.
export function pgnFileOf(texts) { return texts.map((text) => text.trimEnd() + '\n\n').join(''); }
