// What the page says (web/sentences.js), from door states written as the door hands them out: each
// half-move with who chose it, check and the end of the game, and what a new state adds to the one
// shown before.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {changeOf, playedSentence, resultLine, statusLine, statusSentence, titleLine} from '../../web/sentences.js';

// The door's state after moves (SAN and words), with the rest of its fields for a game in play.
function stateOf(moves, san, words, fields = {}) {
  return {
    moves,
    san,
    words,
    byComputer: san.map((_, k) => k % 2 === 1),
    status: 'play',
    message: '',
    english: 'play',
    result: '*',
    winner: '',
    over: false,
    people: [true, false],
    mode: 0,
    side: san.length % 2,
    flipped: false,
    running: true,
    ...fields,
  };
}

const MATE = stateOf(
    'f2f3e7e6g2g4d8h4', ['f3', 'e6', 'g4', 'Qh4#'],
    ['pawn f2 to f3', 'pawn e7 to e6', 'pawn g2 to g4', 'queen d8 to h4'], {
      status: 'checkmate',
      message: 'ESCHEC ET MAT',
      english: 'checkmate',
      result: '0-1',
      winner: 'black wins',
      over: true,
    });
const OPENING = stateOf('f2f3e7e6', MATE.san.slice(0, 2), MATE.words.slice(0, 2));
const CHECKED = stateOf(
    'e2e4f7f6d1h5', ['e4', 'f6', 'Qh5+'], ['pawn e2 to e4', 'pawn f7 to f6', 'queen d1 to h5'],
    {status: 'check', english: 'check', byComputer: [false, true, false]});

test('a half-move as a sentence: who chose it, the side, castling, a check before the last move', () => {
  const castled = stateOf(
      'g1f3g8f6e2e4f6e4f1c4e4f2e1g1', ['Nf3', 'Nf6', 'e4', 'Nxe4', 'Bc4', 'Nxf2', 'O-O'],
      [
        'knight g1 to f3', 'knight g8 to f6', 'pawn e2 to e4', 'knight f6 takes pawn e4', 'bishop f1 to c4',
        'knight e4 takes pawn f2', 'king castles king side'
      ],
      {byComputer: [true, true, true, true, true, true, true]});
  const checked = stateOf(
      'e2e4f7f6d1h5g7g6', ['e4', 'f6', 'Qh5+', 'g6'],
      ['pawn e2 to e4', 'pawn f7 to f6', 'queen d1 to h5', 'pawn g7 to g6']);
  const cases = [
    [MATE, 0, 'You (white) played pawn f2 to f3.'],
    [MATE, 3, 'Quirval (black) played queen d8 to h4.'],  // the mate is the status sentence's
    [castled, 6, 'Quirval (white) castled king side.'],
    [castled, 3, 'Quirval (black) played knight f6 takes pawn e4.'],
    [checked, 2, 'You (white) played queen d1 to h5. Check.'],
    [{...checked, byComputer: [false, false, false, false]}, 3, 'You (black) played pawn g7 to g6.'],
    // The check of the last move is the status sentence's.
    [{...checked, san: checked.san.slice(0, 3)}, 2, 'You (white) played queen d1 to h5.'],
  ];
  for (const [state, k, sentence] of cases) assert.equal(playedSentence(state, k), sentence);
});

test('the position and the result in words, the program\'s state over the panel', () => {
  const check = {...OPENING, status: 'check', english: 'check'};
  const draw = {
    ...OPENING,
    status: 'draw',
    english: 'draw by repetition',
    message: 'PARTIE REMISE',
    result: '1/2-1/2',
    winner: 'nobody wins',
    over: true
  };
  assert.equal(statusSentence(OPENING), '');
  assert.equal(statusSentence(check), 'Check.');
  assert.equal(statusSentence(MATE), 'Checkmate: black wins.');
  assert.equal(statusSentence(draw), 'Draw by repetition: nobody wins.');
  assert.equal(resultLine(OPENING), '');
  assert.equal(resultLine(check), '');
  assert.equal(resultLine(MATE), '0-1 — ESCHEC ET MAT, checkmate');
  assert.equal(statusLine(OPENING, 1, false), 'You play black.');
  assert.equal(statusLine(OPENING, 2, true), 'Quirval plays both sides.');
  // A key typed in the move field is the field's: the line promises only the click.
  assert.equal(statusLine(MATE, 0, false), 'The game is over: a click on the board starts the next.');
  assert.equal(statusLine(MATE, 0, true), 'The game is over: a tap on the board starts the next.');
});

test('the tab\'s title: whose move it is, the result at the end', () => {
  const draw = {...MATE, status: 'draw', result: '1/2-1/2'};
  const cases = [
    [OPENING, 0, true, 'Your move — Quirval'],
    [OPENING, 1, true, 'Quirval\'s move — Quirval'],
    [{...OPENING, side: 1}, 1, true, 'Your move — Quirval'],
    [{...OPENING, side: 1}, 0, true, 'Quirval\'s move — Quirval'],
    [OPENING, 2, true, 'Automatic play — Quirval'],
    [OPENING, 0, false, 'Ended — Quirval'],
    [MATE, 0, true, '0-1 — Quirval'],
    [MATE, 2, false, '0-1 — Quirval'],
    [draw, 1, true, '1/2-1/2 — Quirval'],
  ];
  for (const [state, mode, running, title] of cases) assert.equal(titleLine(state, mode, running), title);
});

test('what a state read through the door adds to the one shown', () => {
  const start = stateOf('', [], []);
  const asBlack = stateOf('e2e4', ['e4'], ['pawn e2 to e4'], {byComputer: [true], mode: 1, flipped: true});
  const cases = [
    ['the first state', null, start, 0, false, {sameGame: false, sentences: [], last: ''}],
    ['nothing new', OPENING, OPENING, 0, false, {sameGame: true, sentences: [], last: null}],
    [
      'two half-moves', OPENING, MATE, 0, false, {
        sameGame: true,
        sentences:
            ['You (white) played pawn g2 to g4.', 'Quirval (black) played queen d8 to h4.', 'Checkmate: black wins.'],
        last: 'Quirval (black) played queen d8 to h4. Checkmate: black wins.',
      }
    ],
    [
      'a new game', MATE, asBlack, 1, false, {
        sameGame: false,
        sentences: ['A new game. You play black.', 'Quirval (white) played pawn e2 to e4.'],
        last: 'Quirval (white) played pawn e2 to e4.',
      }
    ],
    [
      'a new game not yet begun', OPENING, start, 0, false,
      {sameGame: false, sentences: ['A new game. You play white.'], last: ''}
    ],
    [
      'a game taken up at its end', {moves: MATE.moves, san: []}, MATE, 0, true, {
        sameGame: true,
        sentences: [
          'The game is taken up where it was left. You play white.', 'Quirval (black) played queen d8 to h4.',
          'Checkmate: black wins.'
        ],
        last: 'Quirval (black) played queen d8 to h4. Checkmate: black wins.',
      }
    ],
    [
      'a game taken up in play', {moves: OPENING.moves, san: []}, OPENING, 0, true, {
        sameGame: true,
        sentences: [
          'The game is taken up where it was left. You play white.', 'Quirval (black) played pawn e7 to e6.',
          'Your move, as white.'
        ],
        last: 'Quirval (black) played pawn e7 to e6.',
      }
    ],
    [
      'a game taken up in check, the computer to move', {moves: CHECKED.moves, san: []}, CHECKED, 0, true, {
        sameGame: true,
        sentences: [
          'The game is taken up where it was left. You play white.', 'You (white) played queen d1 to h5.', 'Check.',
          'Quirval\'s move, as black.'
        ],
        last: 'You (white) played queen d1 to h5. Check.',
      }
    ],
    // Automatic play, some four half-moves a second: each is shown, none said, until the end.
    [
      'automatic play', {moves: 'e2e4', san: ['e4']}, {...CHECKED, byComputer: [false, true, true]}, 2, false,
      {sameGame: true, sentences: [], last: 'Quirval (white) played queen d1 to h5. Check.'}
    ],
    [
      'automatic play to its end', OPENING, {...MATE, byComputer: [true, true, true, true]}, 2, false, {
        sameGame: true,
        sentences: ['Quirval (black) played queen d8 to h4.', 'Checkmate: black wins.'],
        last: 'Quirval (black) played queen d8 to h4. Checkmate: black wins.',
      }
    ],
  ];
  for (const [what, before, state, mode, takenUp, expected] of cases)
    assert.deepEqual(changeOf(before, state, mode, takenUp), expected, what);
});
