// What the page says, in the panel and the live region: the mode, each half-move, the end of the
// game, and the page's own notes. Every fact of the game in them comes from the door's state.

const MODES = ['You play white.', 'You play black.', 'Quirval plays both sides.'];
const AUTO_PLAY = 2;
const SIDES = ['white', 'black'];

export const NOTES = {
  notKept: 'This browser does not let the page keep the game: it will not be taken up after a reload.',
  unreadable: 'The game kept in this browser could not be read, so it was set aside: a new game has begun.',
  ended: 'The game has ended.',
  endedSaid: 'The game has ended. Resume takes it up again; New game starts another.',
  pressWhenEnded: 'The game has ended: resume it or start a new one first.',
  pressDuringAutoPlay: 'During automatic play only End is taken: it stops the game.',
  copied: 'The PGN of the game is on the clipboard.',
  notCopied: 'The browser did not let the page use the clipboard.',
};

// "You play white.", "You play black." or "Quirval plays both sides." for the door's mode.
export function modeSentence(mode) { return MODES[mode]; }

export function cannotStart(reason) { return 'The game cannot start: ' + reason; }

export function downloaded(fileName) { return 'The PGN of the game is downloaded as ' + fileName + '.'; }

function capitalised(text) { return text.charAt(0).toUpperCase() + text.slice(1); }

// What the position after the moves is, as a sentence: "Check.", "Checkmate: black wins.", or ''
// during play.
export function statusSentence(state) {
  if (state.status === 'play') return '';
  const english = capitalised(state.english);
  return state.over ? english + ': ' + state.winner + '.' : english + '.';
}

// Half-move k (from 0) as a sentence: "Quirval (black) played knight g8 to f6.", "You (white)
// castled king side.", with "Check." after a checking move that is not the last (the status sentence
// says it after the last).
export function playedSentence(state, k) {
  const who = state.byComputer[k] ? 'Quirval' : 'You';
  const words = state.words[k];
  const castles = 'king castles ';
  const did = words.startsWith(castles) ? 'castled ' + words.slice(castles.length) : 'played ' + words;
  const check = k < state.san.length - 1 && state.san[k].endsWith('+') ? ' Check.' : '';
  return who + ' (' + (((state.firstPly || 0) + k) % 2 === 0 ? 'white' : 'black') + ') ' + did + '.' + check;
}

// The program's state over the panel: the mode during play, how the next game starts after one. A key
// starts it too, but not one typed in the move field or on a button, where the focus often is then.
export function statusLine(state, mode, touch) {
  if (!state.over) return modeSentence(mode);
  return touch ? 'The game is over: a tap on the board starts the next.' :
                 'The game is over: a click on the board starts the next.';
}

// Mode 0 gives the person white, mode 1 black; automatic play neither.
const isYourMove = (state, mode) => mode !== AUTO_PLAY && mode === state.side;

// Whose move it is in the game (side: 0 white to move, 1 black) played in mode: "Your move, as
// white." or "Quirval's move, as black."
export function turnSentence(state, mode) {
  const yours = isYourMove(state, mode);
  return (yours ? 'Your move' : 'Quirval\'s move') + ', as ' + SIDES[state.side] + '.';
}

// The tab's title: whose move it is, or the result once the game is over, "1-0 — Quirval"; running
// false once the program has ended.
export function titleLine(state, mode, running) {
  let what;
  if (state.over)
    what = state.result;
  else if (!running)
    what = 'Ended';
  else if (mode === AUTO_PLAY)
    what = 'Automatic play';
  else
    what = isYourMove(state, mode) ? 'Your move' : 'Quirval\'s move';
  return what + ' — Quirval';
}

// The result under the list once the game is over: "0-1 — ESCHEC ET MAT, checkmate".
export function resultLine(state) {
  return state.over ? state.result + ' — ' + state.message + ', ' + state.english : '';
}

// What is said when the game read through the door (state, played in mode) follows the one shown
// before (null at the start; {moves, san: []} for a game just taken up, takenUp true): sameGame when
// state only adds moves to it; sentences, said in the live region (none when nothing changed); last,
// the text under the list (null to leave it as it is). During automatic play, some four half-moves a
// second, each is only shown, and the end alone is said; a game taken up is said with its last move
// and whose move it is.
export function changeOf(before, state, mode, takenUp) {
  const sameGame = before !== null && state.moves.startsWith(before.moves);
  const sentences = [];
  if (!sameGame && before !== null) sentences.push('A new game. ' + modeSentence(mode));
  let lastPlayed = '';
  for (let k = sameGame ? before.san.length : 0; k < state.san.length; k++) {
    lastPlayed = playedSentence(state, k);
    sentences.push(lastPlayed);
  }
  // The half-moves one by one, or, taken up or at the end of automatic play, the last one alone.
  const quiet = mode === AUTO_PLAY && !takenUp;
  if (takenUp || quiet) sentences.length = 0;
  if (takenUp) sentences.push('The game is taken up where it was left. ' + modeSentence(mode));
  let last = sameGame ? null : '';
  if (lastPlayed) {
    const end = statusSentence(state);
    if (takenUp || (quiet && state.over)) sentences.push(lastPlayed);
    if (end && (!quiet || state.over)) sentences.push(end);
    last = end ? lastPlayed + ' ' + end : lastPlayed;
  }
  if (takenUp && !state.over) sentences.push(turnSentence(state, mode));
  return {sameGame, sentences, last};
}
