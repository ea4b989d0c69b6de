// The page's study program (src/app/page_study/, quirval-study.js and its .wasm), loaded the first time
// a player brings a game in or asks why a move was played, so that the page's first download carries
// neither the PGN reader nor the explanation.
import {withTextsIn} from './door.js';

let loading = null;

function loadStudy() {
  loading ??= new Promise((resolve, reject) => {
                const script = document.createElement('script');
                script.src = 'quirval-study.js';
                script.onload = () => createQuirvalStudy().then(resolve, reject);
                script.onerror = reject;
                document.head.append(script);
              }).catch((error) => {
    loading = null;
    throw error;
  });
  return loading;
}

// PGN text or a FEN read by the import program: {error, games: [{tags, fen, moves, plies, result, over,
// side, note, refusal}]} (pageImportJson); {error} too when the program cannot be loaded.
export async function importText(text) {
  let module = null;
  try {
    module = await loadStudy();
  } catch {
    return {error: 'the page could not load its PGN reader (it needs the network the first time)', games: []};
  }
  return withTextsIn(module, [text], (at) => JSON.parse(module.UTF8ToString(module._quirval_import(at))));
}

// Why half-move ply (from 1) of game ({fen: '' or a FEN, moves}) was played, by the computer or by a
// person: {text, sentence} or {reason} (the study program's whyJson).
export async function whyOf(game, ply, byComputer) {
  let module = null;
  try {
    module = await loadStudy();
  } catch {
    return {reason: 'The page could not load the part that explains moves (it needs the network the first time).'};
  }
  return withTextsIn(module, [game.fen || '', game.moves], (start, moves) => JSON.parse(
      module.UTF8ToString(module._quirval_why(start, moves, ply, byComputer ? 1 : 0))));
}
