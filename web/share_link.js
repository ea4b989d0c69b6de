// A game in a link's fragment, which no server sees: #g= and two characters a half-move, its from and
// to squares in URL-safe base64 (a1 A, b1 B, ... h8 _). The game always promotes to a queen, so the
// squares say the whole move. A game set up from a position adds &f= and its FEN, '_' for each space.
// Whether the FEN and moves make a game is the door's question.

const SQUARES = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
const FILES = 'abcdefgh';
// The longest game a record holds (the game record's kMaxRecordPlies).
export const LINK_MAX_PLIES = 4000;

const squareChar = (file, rank) => SQUARES[FILES.indexOf(file) + 8 * (Number(rank) - 1)];

function squareName(char) {
  const k = SQUARES.indexOf(char);
  return FILES[k % 8] + String(Math.floor(k / 8) + 1);
}

// The fragment of moves (four characters each, as the door gives them): "g=" and the squares.
export function fragmentOf(moves) {
  let squares = '';
  for (let k = 0; k + 2 <= moves.length; k += 2) squares += squareChar(moves[k], moves[k + 1]);
  return 'g=' + squares;
}

// The link to moves (from fen when it is given) from the page at url (its own fragment dropped).
export function linkOf(url, moves, fen) {
  return url.split('#')[0] + '#' + fragmentOf(moves) + (fen ? '&f=' + fen.replaceAll(' ', '_') : '');
}

// The game in a location's hash: null when it holds none, else {moves}, with fen for a set-up game, or
// {error} (why it cannot be read at all).
export function gameOfHash(hash) {
  const whole = hash.startsWith('#') ? hash.slice(1) : hash;
  if (!whole.startsWith('g=')) return null;
  const at = whole.indexOf('&f=');
  const text = at < 0 ? whole : whole.slice(0, at);
  const squares = text.slice(2);
  if (squares.length % 2 !== 0) return {error: 'its last move is cut in half'};
  if (squares.length > 2 * LINK_MAX_PLIES) return {error: 'it holds more than ' + LINK_MAX_PLIES + ' half-moves'};
  const bad = [...squares].findIndex((char) => !SQUARES.includes(char));
  if (bad >= 0) return {error: 'half-move ' + (Math.floor(bad / 2) + 1) + ' is not two squares'};
  let moves = '';
  for (const char of squares) moves += squareName(char);
  return at < 0 ? {moves} : {moves, fen: whole.slice(at + 3).replaceAll('_', ' ')};
}
