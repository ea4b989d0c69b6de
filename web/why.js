// Why a move was played, as the study program tells it (study.js): for the move shown, the game's last
// or the one looked back on, in the panel under it, its sentence said in the live region. For
// Quirval's move, why it played it; for a person's, how Quirval's count saw it beside its own choice.

import {whyOf} from './study.js';

const byId = (id) => document.getElementById(id);

// Who played half-move ply of a game ({byComputer} of the game in play, or {people: [white, black]} of a
// kept one) whose look (the door's) begins at look.firstPly: true for Quirval, false for a person, null
// when the game does not say.
export function playedByComputer(game, look, ply) {
  if (game.byComputer) return game.byComputer[ply - 1] ?? null;
  if (!game.people) return null;
  return !game.people[(look.firstPly + ply - 1) % 2];
}

// The move the Why? button explains: the one looked back on, else the last of the game in play. Null
// when no move has been played.
export function moveToExplain(page) {
  if (page.look) {
    const {game, ply, look} = page.look;
    return ply === 0 ? null : {game, ply, byComputer: playedByComputer(game, look, ply) === true};
  }
  const shown = page.shown;
  if (!shown || !shown.san || shown.san.length === 0) return null;
  const ply = shown.san.length;
  return {game: {fen: '', moves: shown.moves}, ply, byComputer: Boolean(shown.byComputer[ply - 1])};
}

// The move shown, as a text that tells it from any other: its game's start and moves up to it.
const keyOf = (move) => (move ? move.game.fen + ' ' + move.game.moves.slice(0, 4 * move.ply) : '');

// Shows why the move shown was played, or folds it away when it is shown already.
export async function showWhy(page) {
  const box = byId('why-text');
  const move = moveToExplain(page);
  const key = keyOf(move);
  if (!box.hidden && box.dataset.move === key) {
    hideWhy();
    return;
  }
  const why = move ? await whyOf(move.game, move.ply, move.byComputer) : {reason: 'No move has been played yet.'};
  // The page moved on while the study program loaded: the answer is for a move no longer shown.
  if (keyOf(moveToExplain(page)) !== key) return;
  box.textContent = why.reason || why.text.trimEnd();
  box.dataset.move = key;
  box.hidden = false;
  document.body.dataset.why = '';
  box.scrollIntoView({block: 'nearest'});
  byId('why').setAttribute('aria-expanded', 'true');
  byId('said').textContent = why.reason || why.sentence;
}

export function hideWhy() {
  byId('why-text').hidden = true;
  delete document.body.dataset.why;
  byId('why').setAttribute('aria-expanded', 'false');
}

// The Why? button; the explanation of the game's last move goes when the game moves on.
export function wireWhy(page) {
  byId('why').addEventListener('click', () => {
    if (page.door) showWhy(page);
  });
  new MutationObserver(() => {
    if (!page.look) hideWhy();
  }).observe(byId('moves'), {childList: true});
}
