// The page's side of the game: loads the WebAssembly program, keeps the canvas at a whole number of
// device pixels per game pixel beside or under the page's panel, shows the game in words (the moves
// in SAN, the last move, the result, a live region for screen readers), hands typed moves and the
// panel's buttons to the game through its door (src/app/page/web_page.h), keeps the game in the browser's
// storage and takes it up again, and tells the state of the program in body[data-state] (loading,
// playing, ended, failed).
'use strict';

(function () {
  const WIDTH = 568;
  const HEIGHT = 426;
  // The room the page keeps around the canvas, in CSS pixels: the margin of the page, the gap between
  // canvas and panel, the narrowest panel beside the canvas, the title and the least of the panel that
  // must show under it. quirval.css lays them out with the same figures.
  const MARGIN = 4;
  const GAP = 12;
  const PANEL_WIDTH = 180;
  const PANEL_WIDEST = 360;
  const PANEL_TALLEST = 560;
  const TITLE = 28;
  const PANEL_UNDER = 190;
  const STORE = 'quirval.game';
  const MODES = ['You play white.', 'You play black.', 'Quirval plays both sides.'];
  const AUTO = 2;

  const byId = (id) => document.getElementById(id);
  const body = document.body;
  const main = document.querySelector('main');
  const canvas = byId('game');
  const frame = byId('frame');
  const status = byId('status');
  const field = byId('move');
  const reason = byId('reason');
  const list = byId('moves');
  const last = byId('last');
  const result = byId('result');
  const said = byId('said');
  const note = byId('note');
  const controls = document.querySelectorAll('#panel button, #move');
  const touch = matchMedia('(hover: none) and (pointer: coarse)').matches;
  body.dataset.input = touch ? 'touch' : 'mouse';

  let module = null;
  let door = null;
  let running = false;
  let endedAt = 0;
  let lastPressAt = -1;
  let refreshQueued = false;
  let takenUp = false;
  let firstFrame = false;

  // The game as last read through the door, the mode it is played in (after a game's end the program
  // sets white for the next one, but the finished game was played as it was), and the sides that the
  // person has played: the PGN names them Player, the others Quirval.
  let shown = null;
  let playMode = 0;
  let people = [false, false];
  let kept = '';
  let storage = true;

  // The largest whole scale, in device pixels, at which the picture fits in width by height CSS
  // pixels. The canvas keeps its size in CSS pixels and is scaled by a transform: a layout size such
  // as 378.67 CSS pixels (two device pixels a pixel at a ratio of 3) would be rounded and blur the
  // picture. On a dense, narrow screen (a phone held upright, 1080 device pixels wide) the whole
  // scale can be 1, a board three centimetres wide; there the picture fills the space at a fractional
  // scale instead, still without smoothing: at two or more device pixels a CSS pixel, a row one device
  // pixel thinner than its neighbours cannot be seen, a finger-sized square can.
  function scaleIn(width, height, ratio) {
    const room = Math.min((width * ratio) / WIDTH, (height * ratio) / HEIGHT);
    const scale = Math.max(1, Math.floor(room));
    return ratio >= 2 && scale === 1 && room >= 4 / 3 ? room : scale;
  }

  // The panel beside the canvas or under it, whichever leaves the canvas the larger scale (beside on a
  // wide screen when both do as well); the page is shown once this has set its sizes, so that nothing
  // moves after the first paint.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const width = document.documentElement.clientWidth;
    const height = window.innerHeight;
    const beside = scaleIn(width - 2 * MARGIN - GAP - PANEL_WIDTH, height - 2 * MARGIN, ratio);
    const under = scaleIn(width - 2 * MARGIN, height - 2 * MARGIN - TITLE - GAP - PANEL_UNDER, ratio);
    const layout = beside > under || (beside === under && width > height) ? 'beside' : 'under';
    const scale = layout === 'beside' ? beside : under;
    const frameWidth = (WIDTH * scale) / ratio;
    const frameHeight = (HEIGHT * scale) / ratio;
    frame.style.width = frameWidth + 'px';
    frame.style.height = frameHeight + 'px';
    canvas.style.transform = 'scale(' + scale / ratio + ')';
    if (layout === 'beside') {
      const room = width - 2 * MARGIN - GAP - frameWidth;
      main.style.setProperty('--panel-width', Math.min(PANEL_WIDEST, Math.floor(room)) + 'px');
      main.style.setProperty('--main-height', Math.max(frameHeight, Math.min(height - 2 * MARGIN, PANEL_TALLEST)) + 'px');
    } else {
      main.style.setProperty('--panel-width', Math.max(frameWidth, Math.min(width - 2 * MARGIN, PANEL_WIDTH)) + 'px');
      main.style.removeProperty('--main-height');
    }
    body.dataset.layout = layout;
    body.dataset.scale = String(scale);
  }

  // A change of zoom or of screen changes devicePixelRatio; resize does not always follow.
  function watchRatio() {
    const query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', () => {
      fit();
      watchRatio();
    }, { once: true });
  }

  // The door's functions, with texts passed in and out through the program's memory.
  function openDoor() {
    const withText = (texts, call) => {
      const places = texts.map((text) => {
        const size = module.lengthBytesUTF8(text) + 1;
        const place = module._malloc(size);
        module.stringToUTF8(text, place, size);
        return place;
      });
      try {
        return call(...places);
      } finally {
        places.forEach((place) => module._free(place));
      }
    };
    const text = (place) => module.UTF8ToString(place);
    return {
      state: () => JSON.parse(text(module._quirval_page_state())),
      play: (move) => withText([move], (at) => text(module._quirval_page_play(at))),
      press: (button) => module._quirval_page_press(button) === 1,
      board: () => text(module._quirval_page_board()),
      pgn: (date) => withText([date], (d) => text(module._quirval_page_pgn(d))),
      takeUp: (record) => withText([record.moves], (at) => module._quirval_page_take_up(at, record.mode, record.flipped ? 1 : 0, (record.people[0] ? 1 : 0) | (record.people[1] ? 2 : 0)) === 1),
    };
  }

  function isOver(state) {
    return state.status === 'checkmate' || state.status === 'stalemate' || state.status === 'draw';
  }

  // True when the computer plays side (0 white, 1 black) in mode.
  function computerPlays(mode, side) {
    return mode === AUTO || mode !== side;
  }

  function capitalised(text) {
    return text.charAt(0).toUpperCase() + text.slice(1);
  }

  // What the position after the moves is, as a sentence: "Check.", "Checkmate: black wins.".
  function statusSentence(state) {
    if (state.status === 'play') return '';
    const english = capitalised(state.english);
    return isOver(state) ? english + ': ' + state.winner + '.' : english + '.';
  }

  // Half-move k (from 0) as a sentence: "Quirval (black) played knight g8 to f6.", "You (white)
  // castled king side."
  function playedSentence(state, k, computer) {
    const who = computer ? 'Quirval' : 'You';
    const words = state.words[k];
    const castles = 'king castles ';
    const did = words.startsWith(castles) ? 'castled ' + words.slice(castles.length) : 'played ' + words;
    const check = k < state.san.length - 1 && state.san[k].endsWith('+') ? ' Check.' : '';
    return who + ' (' + (k % 2 === 0 ? 'white' : 'black') + ') ' + did + '.' + check;
  }

  function showMoves(state) {
    const rows = [];
    for (let k = 0; k < state.san.length; k += 2) {
      const row = document.createElement('li');
      for (const san of state.san.slice(k, k + 2)) {
        const move = document.createElement('span');
        move.textContent = san;
        row.append(move, ' ');
      }
      rows.push(row);
    }
    list.replaceChildren(...rows);
    list.scrollTop = list.scrollHeight;
  }

  function say(text) {
    said.textContent = text;
  }

  function tell(text) {
    reason.textContent = text;
  }

  function quietly(text) {
    if (!note.textContent) note.textContent = text;
  }

  function showStatus(state) {
    if (!running) return;
    const text = isOver(state)
      ? touch ? 'The game is over: a tap on the board starts the next.' : 'The game is over: a click or a key starts the next.'
      : MODES[playMode];
    if (status.textContent !== text) status.textContent = text;
  }

  // The game as the page keeps it: its moves, mode and orientation, and who played which side.
  function record(state) {
    return { moves: state.moves, mode: playMode, flipped: state.flipped, people: people.slice() };
  }

  function keep(state) {
    const text = JSON.stringify(record(state));
    if (!storage || text === kept) return;
    try {
      window.localStorage.setItem(STORE, text);
      kept = text;
    } catch {
      storage = false;
      quietly('This browser does not let the page keep the game: it will not be taken up after a reload.');
    }
  }

  // A stored record is outside input: anything but the exact shape is refused whole, and its moves
  // are then checked by the game's own rules (quirval_page_take_up).
  function storedRecord() {
    let text = null;
    try {
      text = window.localStorage.getItem(STORE);
    } catch {
      storage = false;
      quietly('This browser does not let the page keep the game: it will not be taken up after a reload.');
      return null;
    }
    if (text === null) return null;
    let value = null;
    try {
      value = JSON.parse(text);
    } catch {
      value = null;
    }
    const valid = value !== null && typeof value === 'object' && !Array.isArray(value) &&
      typeof value.moves === 'string' && value.moves.length <= 16000 && /^([a-h][1-8][a-h][1-8])*$/.test(value.moves) &&
      [0, 1, 2].includes(value.mode) && typeof value.flipped === 'boolean' &&
      Array.isArray(value.people) && value.people.length === 2 && value.people.every((side) => typeof side === 'boolean') &&
      Object.keys(value).length === 4;
    if (!valid) return undefined;
    return value;
  }

  function refuseStored() {
    quietly('The game kept in this browser could not be read, so it was set aside: a new game has begun.');
  }

  // Reads the game through the door after the program has moved on, and shows what changed: every
  // new half-move is said in the live region, the last one under the list.
  function refresh() {
    refreshQueued = false;
    if (!door) return;
    const state = door.state();
    const before = shown;
    const sameGame = before !== null && state.moves.startsWith(before.moves);
    const mode = isOver(state) ? playMode : state.mode;
    const sentences = [];
    const from = sameGame ? before.san.length : 0;
    if (!sameGame) {
      people = [false, false];
      if (before !== null) sentences.push('A new game. ' + MODES[mode]);
    }
    playMode = mode;
    let lastPlayed = '';
    for (let k = from; k < state.san.length; k++) {
      const computer = computerPlays(mode, k % 2);
      if (!computer) people[k % 2] = true;
      lastPlayed = playedSentence(state, k, computer);
      sentences.push(lastPlayed);
    }
    if (takenUp) {
      sentences.splice(0, sentences.length, 'The game is taken up where it was left. ' + MODES[mode]);
      takenUp = false;
    }
    if (lastPlayed) {
      const end = statusSentence(state);
      if (end) sentences.push(end);
      last.textContent = end ? lastPlayed + ' ' + end : lastPlayed;
    } else if (!sameGame) {
      last.textContent = '';
    }
    if (!sameGame || state.san.length !== before.san.length) showMoves(state);
    result.textContent = isOver(state) ? state.result + ' — ' + state.message + ', ' + state.english : '';
    if (sentences.length > 0) say(sentences.join(' '));
    showStatus(state);
    shown = state;
    keep(state);
  }

  function refreshSoon() {
    if (refreshQueued) return;
    refreshQueued = true;
    queueMicrotask(refresh);
  }

  function setControls(enabled) {
    controls.forEach((control) => {
      control.disabled = !enabled;
    });
  }

  function start(game) {
    body.dataset.state = 'playing';
    running = true;
    byId('ended').hidden = true;
    tell('');
    if (game) {
      playMode = game.mode;
      people = game.people.slice();
    }
    setControls(true);
    module.callMain([]);
    // The game as it now stands, whatever the program drew first.
    refreshSoon();
  }

  // A game to take up is handed to the program before it starts; the door checks it with the rules.
  function startWith(game) {
    if (game && !door.takeUp(game)) {
      refuseStored();
      game = null;
    }
    if (game) {
      // The same game, its moves not yet shown.
      shown = { moves: game.moves, san: [] };
      takenUp = game.moves !== '';
    }
    start(game);
  }

  function ended() {
    running = false;
    body.dataset.state = 'ended';
    status.textContent = 'The game has ended.';
    byId('ended').hidden = false;
    endedAt = performance.now();
    say('The game has ended. Resume takes it up again; New game starts another.');
  }

  function resume() {
    if (body.dataset.state !== 'ended') return;
    startWith(shown ? record(shown) : null);
  }

  function newGame() {
    if (body.dataset.state !== 'ended') return;
    shown = null;
    start(null);
  }

  function failed(reasonText) {
    running = false;
    body.dataset.state = 'failed';
    status.textContent = 'The game cannot start: ' + reasonText;
    setControls(false);
  }

  // The date of today as PGN writes it, YYYY.MM.DD.
  function today() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return now.getFullYear() + '.' + two(now.getMonth() + 1) + '.' + two(now.getDate());
  }

  function pgn() {
    return door.pgn(today());
  }

  // The board in words, read out; a message left on the panel by an earlier action goes.
  function readBoard() {
    tell('');
    say(door.board());
  }

  // The move field: a move, or the command board.
  byId('entry').addEventListener('submit', (event) => {
    event.preventDefault();
    const text = field.value.trim();
    if (!door || text === '') return;
    if (text.toLowerCase() === 'board') {
      field.value = '';
      readBoard();
      return;
    }
    const refusal = door.play(text);
    tell(refusal);
    if (refusal) {
      say(refusal);
      // Selected, so that the next move typed replaces the refused one and a slip can still be mended.
      field.select();
    } else {
      field.value = '';
    }
  });

  document.querySelectorAll('[data-press]').forEach((button) => {
    button.addEventListener('click', () => {
      if (!door) return;
      if (!running) tell('The game has ended: resume it or start a new one first.');
      else tell(door.press(Number(button.dataset.press)) ? '' : 'During automatic play only End is taken: it stops the game.');
    });
  });
  byId('read-board').addEventListener('click', () => {
    if (door) readBoard();
  });
  byId('copy-pgn').addEventListener('click', async () => {
    if (!door) return;
    try {
      await navigator.clipboard.writeText(pgn());
      tell('The PGN of the game is on the clipboard.');
    } catch {
      tell('The browser did not let the page use the clipboard.');
    }
  });
  byId('download-pgn').addEventListener('click', () => {
    if (!door) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([pgn()], { type: 'application/x-chess-pgn' }));
    link.download = 'quirval-' + today().replaceAll('.', '-') + '.pgn';
    document.body.append(link);
    link.click();
    link.remove();
    tell('The PGN of the game is downloaded as ' + link.download + '.');
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });
  byId('resume').addEventListener('click', resume);
  byId('new-game').addEventListener('click', newGame);

  // Once ended, a click on the board takes the game up again: a click ends after its release, so the
  // game does not see it. The click of the press that ended the program (the red arrow) does not count.
  document.addEventListener('pointerdown', (event) => {
    lastPressAt = event.timeStamp;
  }, true);
  frame.addEventListener('click', () => {
    if (body.dataset.state !== 'ended' || lastPressAt < endedAt) return;
    resume();
  });

  fit();
  watchRatio();
  window.addEventListener('resize', fit);

  window.addEventListener('DOMContentLoaded', () => {
    createQuirval({
      canvas: canvas,
      onQuirvalFrame: function () {
        refreshSoon();
        if (firstFrame) return;
        firstFrame = true;
        // On the screen at the page's next frame: the time since the navigation began.
        requestAnimationFrame(() => {
          body.dataset.firstFrameMs = performance.now().toFixed(1);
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
        module = loaded;
        door = openDoor();
        const stored = storedRecord();
        if (stored === undefined) refuseStored();
        startWith(stored || null);
      })
      .catch((error) => failed(String(error)));
  });

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    });
  }
})();
