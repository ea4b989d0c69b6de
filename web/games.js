// The Games dialog and what feeds it: every game the page has seen kept in the browser (kept_games.js),
// listed to look through, download or delete; games brought in from pasted text, a .pgn file opened or
// dropped, or a link, listed to look through or play on; the link that holds the game in play. The
// door reads every game; the page only lists what it says.
import {broughtLine, broughtTitle, canPlayOn, keptLine, keptSides, pgnFileOf} from './game_list.js';
import {importText} from './study.js';
import {currentId, forgetGames, isKeptKey, keepCurrentId, keepGame, KEPT_PREFIX, keptEntry, keptGames, newGameId, parseKept, sameStart} from './kept_games.js';
import {openLookBack} from './look_back.js';
import {note, tell} from './panel.js';
import {pgnDate} from './pgn_file.js';
import {gameOfHash, linkOf} from './share_link.js';

// The most text the door reads at once (the PGN reader's kPgnTextMaxBytes).
const TEXT_MAX_BYTES = 8 << 20;
const END_BUTTON = 3;

const byId = (id) => document.getElementById(id);
const storage = () => window.localStorage;
let page = null;
let el = null;
let panel = null;

// Shows game ({fen, moves, title, people}) on the look-back board, at its last position.
function lookThrough(game) {
  el.dialog.close();
  openLookBack(page, game);
}

function download(text, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], {type: 'application/x-chess-pgn'}));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  return name;
}

const fileNameOf = (date) => 'quirval-' + date.replaceAll('.', '-') + '.pgn';

// One game of a list: its text, described to the buttons beside it, and the buttons [label, action].
function item(title, line, buttons) {
  const row = document.createElement('li');
  const words = document.createElement('p');
  words.id = 'g' + Math.random().toString(36).slice(2);
  const strong = document.createElement('b');
  strong.textContent = title;
  words.append(strong, ' ', line);
  const actions = document.createElement('p');
  for (const [label, action] of buttons) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.setAttribute('aria-describedby', words.id);
    button.addEventListener('click', action);
    actions.append(button);
  }
  row.append(words, actions);
  return row;
}

const inPlay = (entry) => page.kept && entry.id === page.kept.id;

function showKept() {
  const games = keptGames(storage);
  el.kept.replaceChildren(...games.map(
      (entry) => item(keptSides(entry.people), keptLine(entry, inPlay(entry)), [
        [
          'Look through',
          () => lookThrough({fen: entry.fen || '', moves: entry.moves, title: keptSides(entry.people) + ', ' + keptLine(entry), people: entry.people})
        ],
        [
          'Download',
          () => el.keptSaid.textContent = 'Downloaded as ' +
              download(page.door.recordPgn(entry.moves, entry.people, entry.date, entry.fen), fileNameOf(entry.date)) + '.'
        ],
        ...(inPlay(entry) ? [] : [['Delete', () => forget([entry.id], 'The game is deleted.')]]),
      ])));
  el.kept.hidden = games.length === 0;
  el.keptNone.hidden = games.length > 0;
  el.allButtons.forEach((button) => button.disabled = games.length === 0);
  return games;
}

function forget(ids, said) {
  el.keptSaid.textContent = forgetGames(storage, ids) ? said : 'The browser refused to delete it.';
  showKept();
  el.close.focus();
}

function downloadAll() {
  const games = keptGames(storage);
  const texts = games.map((entry) => page.door.recordPgn(entry.moves, entry.people, entry.date, entry.fen)).filter(Boolean);
  el.keptSaid.textContent =
      'The ' + texts.length + ' games are downloaded as ' + download(pgnFileOf(texts), 'quirval-games.pgn') + '.';
}

function deleteAll() {
  const ids = keptGames(storage).filter((entry) => !inPlay(entry)).map((entry) => entry.id);
  forget(ids, ids.length + ' kept games are deleted; the game in play stays.');
}

// Games read by the door (pageImportJson's), listed with what can be done with each.
function showBrought(games, said) {
  el.brought.replaceChildren(...games.map((game, k) => {
    const title = game.title || broughtTitle(game, k + 1);
    const look = {fen: game.fen, moves: game.moves, title};
    const buttons = game.refusal ? [] : [['Look through', () => lookThrough(look)]];
    if (canPlayOn(game))
      buttons.push(['Play on as white', () => playOn(game, 0)], ['Play on as black', () => playOn(game, 1)]);
    return item(title, broughtLine(game), buttons);
  }));
  el.broughtSaid.textContent = said;
  el.dialog.open || el.dialog.showModal();
}

const plural = (n, word) => n + ' ' + word + (n === 1 ? '' : 's');

async function bringIn(text) {
  if (new Blob([text]).size > TEXT_MAX_BYTES)
    return showBrought([], 'The text is larger than 8 MB: open a part of it.');
  el.broughtSaid.textContent = 'Reading…';
  const read = await importText(text);
  if (read.error) return showBrought([], 'The text cannot be read: ' + read.error + '.');
  const held = read.games.filter((game) => !game.refusal).length;
  const refused = read.games.length - held;
  showBrought(read.games, plural(read.games.length, 'game') + ' read' + (refused ? ': ' + refused + ' refused.' : '.'));
}

async function bringInFile(file) {
  if (!file) return;
  if (file.size > TEXT_MAX_BYTES) return showBrought([], file.name + ' is larger than 8 MB.');
  await bringIn(await file.text());
}

// Plays on from game, the person playing side (0 white, 1 black): the program ends, the game in play
// stays kept, and the program starts again with this game taken up.
function playOn(game, side) {
  el.dialog.close();
  page.takeUpNext = {moves: game.moves, mode: side, flipped: side === 1, people: [side === 0, side === 1], fen: game.fen};
  if (page.running)
    page.door.press(END_BUTTON);
  else
    takeUpWaiting(page, page.startWith);
}

// After the program has ended: the game waiting to be taken up, if any, started as a new kept game.
export function takeUpWaiting(page, startWith) {
  const game = page.takeUpNext;
  if (!game) return false;
  page.takeUpNext = null;
  page.kept = {id: newGameId(), date: pgnDate(new Date()), moves: '', fen: game.fen};
  if (location.hash) history.replaceState(null, '', location.pathname + location.search);
  setTimeout(() => startWith(game));
  return true;
}

// Keeps the game shown (the door's state) among the kept games: a game whose moves do not extend the
// last kept is a new one, with an id of its own.
export function keepShown(page, state) {
  if (page.kept === undefined) {
    const id = currentId(storage);
    let held = null;
    try {
      held = id && parseKept(storage().getItem(KEPT_PREFIX + id));
    } catch {
    }
    page.kept = held && state.moves.startsWith(held.moves) && sameStart(held, state) ?
        {id, date: held.date, moves: held.moves, fen: held.fen} :
        null;
  }
  if (!page.kept || !state.moves.startsWith(page.kept.moves) || !sameStart(page.kept, state)) {
    page.kept = {id: newGameId(), date: pgnDate(new Date()), moves: '', fen: state.fen};
  }
  if (state.moves === page.kept.moves || state.moves === '') return;
  let kept = keepGame(storage, keptEntry(page.kept.id, page.kept.date, Date.now(), state));
  if (kept === 'taken') {
    page.kept.id = newGameId();
    tell(panel, 'Another tab played this game on: this tab\'s game is kept as one of its own.');
    kept = keepGame(storage, keptEntry(page.kept.id, page.kept.date, Date.now(), state));
  }
  if (kept === 'refused') {
    note(panel, 'The browser keeps no more games: this one is not among Games. Deleting some makes room.');
    return;
  }
  page.kept.moves = state.moves;
  keepCurrentId(storage, page.kept.id);
  if (el.dialog.open) showKept();
}

async function copyLink() {
  try {
    const state = page.door.state();
    await navigator.clipboard.writeText(linkOf(location.href, state.moves, state.fen));
    tell(panel, 'A link to the game is on the clipboard.');
  } catch {
    tell(panel, 'The browser did not let the page use the clipboard.');
  }
}

// The game in the page's link, once the program has loaded: listed to look through or play on.
export function openLink(page) {
  const linked = gameOfHash(location.hash);
  if (!linked) return;
  const title = 'The link\'s game';
  if (linked.error)
    return showBrought([{title, tags: [], refusal: 'the link cannot be read: ' + linked.error + '.'}], '');
  const game = {...page.door.record(linked.moves, linked.fen), title, tags: [], fen: linked.fen || '', moves: linked.moves};
  showBrought(
      [game],
      game.refusal ? 'The rules cannot hold the link\'s game.' :
                     'The link holds this game: look through it, or play on from it.');
}

// Wires the dialog to thePage (main.js's state, with its door and startWith) and the panel's elements.
export function wireGames(thePage, elements) {
  page = thePage;
  panel = elements;
  el = {
    dialog: byId('games'),
    close: byId('games-close'),
    kept: byId('kept'),
    keptNone: byId('kept-none'),
    keptSaid: byId('kept-said'),
    allButtons: [byId('download-all'), byId('delete-all')],
    brought: byId('brought'),
    broughtSaid: byId('brought-said'),
    text: byId('bring-text'),
    file: byId('bring-file'),
  };
  const whenLoaded = (action) => (...args) => page.door && action(...args);
  byId('games-open').addEventListener('click', whenLoaded(() => {
                                        showKept();
                                        el.keptSaid.textContent = '';
                                        el.dialog.showModal();
                                      }));
  el.close.addEventListener('click', () => el.dialog.close());
  // Escape closes the dialog; the game does not see it.
  el.dialog.addEventListener('keydown', (event) => event.key === 'Escape' && event.stopPropagation());
  byId('copy-link').addEventListener('click', whenLoaded(copyLink));
  byId('download-all').addEventListener('click', whenLoaded(downloadAll));
  byId('delete-all').addEventListener('click', whenLoaded(deleteAll));
  byId('bring').addEventListener('submit', whenLoaded((event) => {
                                   event.preventDefault();
                                   if (el.text.value.trim()) bringIn(el.text.value);
                                 }));
  el.file.addEventListener('change', whenLoaded(() => bringInFile(el.file.files[0])));
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    if (page.door) bringInFile(event.dataTransfer.files[0]);
  });
  // Another tab changed the kept games: said once, and the list shows them as they now are.
  window.addEventListener('storage', (event) => {
    if (!isKeptKey(event.key)) return;
    if (!page.otherTab) tell(panel, 'Another tab is playing too: its games join this tab\'s in Games.');
    page.otherTab = true;
    if (el.dialog.open) showKept();
  });
}
