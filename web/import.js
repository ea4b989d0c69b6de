// The page's import program (src/app/page_import/, quirval-import.js and its .wasm), loaded the first
// time a player brings a game in, so that the page's first download does not carry the PGN reader.

let loading = null;

function loadImport() {
  loading ??= new Promise((resolve, reject) => {
                const script = document.createElement('script');
                script.src = 'quirval-import.js';
                script.onload = () => createQuirvalImport().then(resolve, reject);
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
    module = await loadImport();
  } catch {
    return {error: 'the page could not load its PGN reader (it needs the network the first time)', games: []};
  }
  const size = module.lengthBytesUTF8(text) + 1;
  const place = module._malloc(size);
  try {
    module.stringToUTF8(text, place, size);
    return JSON.parse(module.UTF8ToString(module._quirval_import(place)));
  } finally {
    module._free(place);
  }
}
