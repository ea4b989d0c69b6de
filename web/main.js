// The page's wiring: loads the WebAssembly program, lays the page out, shows the game read through the
// door after every picture, hands the person's typed moves and the panel's buttons to the door, keeps
// the game in the browser and takes it up again, and tells the state of the program in
// body[data-state] (loading, playing, ended, failed). Every rule of the game is the program's.
import {openDoor} from './door.js';
import {keepShown, openLink, takeUpWaiting, wireGames} from './games.js';
import {keepLaidOut} from './layout.js';
import {wireLookBack} from './look_back.js';
import {findElements, focusPlay, note, say, setControls, showMoves, showStatus, tell} from './panel.js';
import {pgnDate, pgnFileName} from './pgn_file.js';
import {cannotStart, changeOf, downloaded, NOTES, resultLine, statusLine, titleLine} from './sentences.js';
import {keepRecord, newKeeper, recordOf, storedRecord} from './stored_game.js';
import {wireWhy} from './why.js';

const elements = findElements();
const touch = matchMedia('(hover: none) and (pointer: coarse)').matches;
elements.body.dataset.input = touch ? 'touch' : 'mouse';

// The page's state, all of it: what the handlers below read and change.
const page = {
  // The loaded program and its door (door.js), null until it has loaded.
  module: null,
  door: null,
  // The program runs: it has not ended nor failed.
  running: false,
  // When the program last ended and when the last pointer press began, on performance.now's clock.
  endedAt: 0,
  lastPressAt: -1,
  refreshQueued: false,
  firstFrame: false,
  // The game as last read through the door, and the mode it is played in: after a game's end the
  // program sets white for the next one, but the finished game was played as it was.
  shown: null,
  playMode: 0,
  // A stored game was just taken up: said once, not move by move.
  takenUp: false,
  // The browser's storage, and the record stored last (stored_game.js).
  keeper: newKeeper(() => window.localStorage),
  // The kept game in play ({id, date, moves}; games.js), and the game to take up once the program ends.
  kept: undefined,
  takeUpNext: null,
  startWith: null,
  // The game looked back on (look_back.js), null while the game's own board shows.
  look: null,
};

// Reads the game through the door after the program has moved on, and shows what changed: every
// new half-move is said in the live region, the last one under the list.
function refresh() {
  page.refreshQueued = false;
  if (!page.door) return;
  const state = page.door.state();
  const before = page.shown;
  const mode = state.over ? page.playMode : state.mode;
  const change = changeOf(before, state, mode, page.takenUp);
  page.takenUp = false;
  page.playMode = mode;
  if (change.last !== null) elements.last.textContent = change.last;
  if (!change.sameGame || state.san.length !== before.san.length) showMoves(elements, state.san, state.firstPly);
  elements.result.textContent = resultLine(state);
  if (change.sentences.length > 0) say(elements, change.sentences.join(' '));
  if (page.running) showStatus(elements, statusLine(state, mode, touch));
  document.title = titleLine(state, mode, page.running);
  page.shown = state;
  if (keepRecord(page.keeper, recordOf(state, mode))) note(elements, NOTES.notKept);
  keepShown(page, state);
}

function refreshSoon() {
  if (page.refreshQueued) return;
  page.refreshQueued = true;
  queueMicrotask(refresh);
}

// Starts the program: a new game, or the one handed to the door to take up.
function start(game) {
  elements.body.dataset.state = 'playing';
  page.running = true;
  elements.ended.hidden = true;
  tell(elements, '');
  if (game) page.playMode = game.mode;
  setControls(elements, true);
  page.module.callMain([]);
  // The game as it now stands, whatever the program drew first.
  refreshSoon();
}

// A game to take up is handed to the program before it starts; the door checks it with the rules.
function startWith(game) {
  if (game && !page.door.takeUp(game)) {
    note(elements, NOTES.unreadable);
    game = null;
  }
  if (game) {
    // The same game, its moves not yet shown.
    page.shown = {moves: game.moves, san: []};
    page.takenUp = game.moves !== '' || Boolean(game.fen);
  }
  start(game);
}

function ended() {
  page.running = false;
  if (takeUpWaiting(page, startWith)) return;
  elements.body.dataset.state = 'ended';
  elements.status.textContent = NOTES.ended;
  elements.ended.hidden = false;
  page.endedAt = performance.now();
  say(elements, NOTES.endedSaid);
  if (page.shown) document.title = titleLine(page.shown, page.playMode, false);
}

function failed(reason) {
  page.running = false;
  elements.body.dataset.state = 'failed';
  elements.status.textContent = cannotStart(reason);
  setControls(elements, false);
}

function resume() {
  if (elements.body.dataset.state !== 'ended') return;
  startWith(page.shown ? recordOf(page.shown, page.playMode) : null);
}

function newGame() {
  if (elements.body.dataset.state !== 'ended') return;
  page.shown = null;
  start(null);
}

// The board in words, read out; a message left on the panel by an earlier action goes.
function readBoard() {
  tell(elements, '');
  say(elements, page.door.board());
}

// A move typed in the field, or the command board.
function playTyped() {
  const text = elements.field.value.trim();
  if (text === '') return;
  if (text.toLowerCase() === 'board') {
    elements.field.value = '';
    readBoard();
    return;
  }
  const refusal = page.door.play(text);
  tell(elements, refusal);
  if (refusal) {
    say(elements, refusal);
    // Selected, so that the next move typed replaces the refused one and a slip can still be mended.
    elements.field.select();
  } else {
    elements.field.value = '';
  }
}

// One of the canvas's buttons, pressed from the panel (data-press: its number for the door).
function press(button) {
  if (!page.running)
    tell(elements, NOTES.pressWhenEnded);
  else
    tell(elements, page.door.press(button) ? '' : NOTES.pressDuringAutoPlay);
}

async function copyPgn() {
  try {
    await navigator.clipboard.writeText(page.door.pgn(pgnDate(new Date())));
    tell(elements, NOTES.copied);
  } catch {
    tell(elements, NOTES.notCopied);
  }
}

function downloadPgn() {
  const now = new Date();
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([page.door.pgn(pgnDate(now))], {type: 'application/x-chess-pgn'}));
  link.download = pgnFileName(now);
  document.body.append(link);
  link.click();
  link.remove();
  tell(elements, downloaded(link.download));
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// The panel's buttons by id; each needs the program's door, and does nothing before it is loaded.
const BUTTONS = {
  'read-board': readBoard,
  'copy-pgn': copyPgn,
  'download-pgn': downloadPgn,
  'resume': () => {
    resume();
    focusPlay(elements, touch);
  },
  'new-game': () => {
    newGame();
    focusPlay(elements, touch);
  },
};

function wire() {
  const whenLoaded = (action) => (...args) => {
    if (page.door) action(...args);
  };
  elements.entry.addEventListener('submit', (event) => {
    event.preventDefault();
    whenLoaded(playTyped)();
  });
  document.querySelectorAll('[data-press]').forEach((button) => {
    button.addEventListener('click', whenLoaded(() => press(Number(button.dataset.press))));
  });
  for (const [id, action] of Object.entries(BUTTONS)) {
    document.getElementById(id).addEventListener('click', whenLoaded(action));
  }
  // Once ended, a click on the board takes the game up again: a click ends after its release, so the
  // game does not see it. The click of the press that ended the program (the red arrow) does not count.
  document.addEventListener('pointerdown', (event) => {
    page.lastPressAt = event.timeStamp;
  }, true);
  elements.frame.addEventListener('click', () => {
    if (page.lastPressAt >= page.endedAt) resume();
  });
  wireLookBack(page);
  wireWhy(page);
}

// The program's own calls: a picture on the canvas, its end, its failure.
function load() {
  createQuirval({
    canvas: elements.canvas,
    onQuirvalFrame: () => {
      refreshSoon();
      if (page.firstFrame) return;
      page.firstFrame = true;
      // On the screen at the page's next frame: the time since the navigation began.
      requestAnimationFrame(() => {
        elements.body.dataset.firstFrameMs = performance.now().toFixed(1);
      });
    },
    onQuirvalClose: ended,
    onAbort: (what) => failed(String(what)),
    // The runtime's own notes (a fallback it took, say) go to the console; the game's reason for not
    // starting comes as "quirval: ...".
    printErr: (text) => {
      console.warn(text);
      if (text.startsWith('quirval:')) failed(text);
    },
  })
      .then((loaded) => {
        page.module = loaded;
        page.door = openDoor(loaded);
        const stored = storedRecord(page.keeper);
        if (stored.found === 'refused') note(elements, NOTES.notKept);
        if (stored.found === 'unreadable') note(elements, NOTES.unreadable);
        startWith(stored.record);
        openLink(page);
      })
      .catch((error) => failed(String(error)));
}

keepLaidOut(elements);
wire();
page.startWith = startWith;
wireGames(page, elements);
// quirval.js, which defines createQuirval, runs after this module (index.html), before the document's
// DOMContentLoaded.
window.addEventListener('DOMContentLoaded', load);

if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  });
}
