// Looking back on a game: the position after any of its half-moves on a board of its own, laid over the
// game's board and drawn by the program with the window's own drawing (the door's look), the move said
// in words, the list's keys and clicks, and back to the game. The game's canvas is never drawn on.
import {hideWhy, playedByComputer} from './why.js';

const byId = (id) => document.getElementById(id);

// The half-move a key moves to in a list of plies half-moves from ply (1 the first; 0 before any is
// chosen), or null for a key the list does not take.
export function plyAfterKey(key, ply, plies) {
  if (plies === 0) return null;
  const chosen = ply === 0 ? plies : ply;
  switch (key) {
    case 'ArrowLeft':
    case 'ArrowUp': return ply === 0 ? plies : Math.max(1, chosen - 1);
    case 'ArrowRight':
    case 'ArrowDown': return Math.min(plies, chosen + 1);
    case 'Home': return 1;
    case 'End': return plies;
    case 'Enter':
    case ' ': return chosen;
    default: return null;
  }
}

// Half-move ply (from 1) as it is written in a list, "3. Bb5" or "3... Nf6", firstPly being the
// game's plies before its first move (a game set up with black to move starts at an odd one).
export function numberedMove(look, ply) {
  const at = look.firstPly + ply - 1;
  return Math.floor(at / 2) + 1 + (at % 2 === 0 ? '. ' : '... ') + look.san[ply - 1];
}

// The position looked at, said as the live region says a move (sentences.js): "After 3. Bb5: Quirval
// (white) played bishop f1 to b5. Check.", "After 5. O-O: You (white) castled king side."
export function lookedSentence(game, look) {
  if (look.ply === 0) return 'The start of the game, before its first move.';
  const side = (look.firstPly + look.ply - 1) % 2 === 0 ? 'white' : 'black';
  const by = playedByComputer(game, look, look.ply);
  const who = by === null ? side.charAt(0).toUpperCase() + side.slice(1) : (by ? 'Quirval' : 'You') + ' (' + side + ')';
  const end = look.english ? ' ' + look.english.charAt(0).toUpperCase() + look.english.slice(1) + '.' : '';
  const words = look.words[look.ply - 1];
  const did = words.startsWith('king castles ') ? 'castled ' + words.slice(13) : 'played ' + words;
  return 'After ' + numberedMove(look, look.ply) + ': ' + who + ' ' + did + '.' + end;
}

// The game in play as a game to look through.
function gameInPlay(page) {
  const shown = page.shown;
  return {fen: shown.fen || '', moves: shown.moves, title: '', byComputer: shown.byComputer, flipped: shown.flipped};
}

// The moves of a game that is not the one in play, two a row numbered from its first move, into the
// look-back's own list.
function listMoves(look) {
  const rows = [];
  const odd = look.firstPly % 2;
  for (let k = -odd; k < look.san.length; k += 2) {
    const row = document.createElement('li');
    for (let ply = k + 1; ply <= k + 2; ply++) {
      const entry = document.createElement('span');
      entry.textContent = ply >= 1 && ply <= look.san.length ? look.san[ply - 1] : '…';
      if (ply >= 1) entry.dataset.ply = String(ply);
      row.append(entry, ' ');
    }
    rows.push(row);
  }
  const list = byId('look-moves');
  list.start = Math.floor(look.firstPly / 2) + 1;
  list.replaceChildren(...rows);
}

// The list the look goes through and its entries, one a half-move.
function lookedList(page) { return byId(page.look.inPlay ? 'moves' : 'look-moves'); }
function entriesOf(list) { return [...list.querySelectorAll('span')].filter((entry) => entry.textContent !== '…'); }

function markLooked(page) {
  const list = lookedList(page);
  entriesOf(list).forEach((entry, k) => {
    const looked = k + 1 === page.look.ply;
    entry.classList.toggle('looked', looked);
    if (looked) {
      entry.setAttribute('aria-current', 'true');
      entry.scrollIntoView({block: 'nearest'});
    } else {
      entry.removeAttribute('aria-current');
    }
  });
}

function unmark() { document.querySelectorAll('#moves .looked').forEach((entry) => entry.classList.remove('looked')); }

// Draws the look's picture on the look-back board and names the board in words.
function showPicture(look) {
  const board = byId('look-board');
  board.getContext('2d').putImageData(
      new ImageData(new Uint8ClampedArray(look.pixels.buffer), look.width, look.height), 0, 0);
  const where = look.ply === 0 ? 'at the start' : 'after ' + numberedMove(look, look.ply);
  board.setAttribute('aria-label', 'The board looked back on, ' + where + '. ' + look.board);
  board.hidden = false;
}

// Shows game ({fen: '' or a FEN, moves: four characters each run together, title: the heading}) after
// ply of its half-moves (the last when ply is not given) on the look-back board, over the game's own.
// The game may say who played ({people: [white, black]}) and how the board is turned ({flipped}).
// Returns '' when it is shown, otherwise the reason the program gives (and nothing changes).
export function openLookBack(page, game, ply, inPlay = false) {
  if (!page.door) return 'The game has not loaded yet.';
  const flipped = game.flipped ?? page.shown?.flipped ?? false;
  const look = page.door.look(game, ply ?? Math.floor(game.moves.length / 4), flipped);
  if (look.reason) return look.reason;
  const opening = !page.look;
  // A reason shown is another move's.
  if (opening || page.look.game.moves !== game.moves || page.look.ply !== look.ply) hideWhy();
  page.look = {game, ply: look.ply, inPlay, look, opener: opening ? document.activeElement : page.look.opener};
  document.body.dataset.look = inPlay ? 'game' : 'other';
  if (!inPlay) {
    byId('look-title').textContent = game.title || 'A game looked back on';
    listMoves(look);
  }
  showPicture(look);
  byId('back').hidden = false;
  const sentence = lookedSentence(game, look);
  byId('look-move').textContent = sentence;
  byId('said').textContent = sentence;
  markLooked(page);
  return '';
}

// Back to the game: the look-back board goes, the game's board shows again, and focus returns to what
// opened the look (or the move field).
export function closeLookBack(page) {
  if (!page.look) return;
  const opener = page.look.opener;
  page.look = null;
  hideWhy();
  delete document.body.dataset.look;
  byId('look-board').hidden = true;
  byId('back').hidden = true;
  byId('look-move').textContent = '';
  unmark();
  byId('said').textContent = 'Back to the game.';
  (opener && opener.isConnected && !opener.hidden && opener.id !== 'back' ? opener : byId('move')).focus();
}

// Half-move ply of the game in play, or of the game looked at.
function lookAtPly(page, list, ply) {
  if (list.id === 'moves') {
    openLookBack(page, gameInPlay(page), ply, true);
  } else if (page.look) {
    openLookBack(page, page.look.game, ply);
  }
}

// The lists' clicks and keys, Back to the game, and the game in play moving on under a look at it.
export function wireLookBack(page) {
  for (const list of [byId('moves'), byId('look-moves')]) {
    list.addEventListener('click', (event) => {
      const entry = event.target.closest('span');
      if (!page.door || !entry || entry.textContent === '…') return;
      lookAtPly(page, list, entriesOf(list).indexOf(entry) + 1);
    });
    list.addEventListener('keydown', (event) => {
      if (!page.door || event.altKey || event.ctrlKey || event.metaKey) return;
      const looking = page.look && lookedList(page) === list;
      const ply = plyAfterKey(event.key, looking ? page.look.ply : 0, entriesOf(list).length);
      if (ply === null) return;
      event.preventDefault();
      lookAtPly(page, list, ply);
    });
  }
  byId('back').addEventListener('click', () => closeLookBack(page));
  // The look-back board is not the game's: a click on it is nobody's (not the ended game's Resume).
  byId('look-board').addEventListener('click', (event) => event.stopPropagation());
  // The game in play has moved on (its list is written again): a look at it follows its new moves,
  // or ends with a new game.
  new MutationObserver(() => {
    if (!page.look || !page.look.inPlay || !page.shown) return;
    if (page.shown.moves.startsWith(page.look.game.moves)) {
      page.look.game = gameInPlay(page);
      markLooked(page);
    } else {
      closeLookBack(page);
    }
  }).observe(byId('moves'), {childList: true});
}
