// The panel beside the canvas, as the page writes it: its elements found once, and the functions that
// show the moves, the program's state, a reason, a note and what the live region says.

const byId = (id) => document.getElementById(id);

// The page's elements, by what they show.
export function findElements() {
  return {
    body: document.body,
    main: document.querySelector('main'),
    canvas: byId('game'),
    frame: byId('frame'),
    status: byId('status'),
    ended: byId('ended'),
    entry: byId('entry'),
    field: byId('move'),
    reason: byId('reason'),
    list: byId('moves'),
    last: byId('last'),
    result: byId('result'),
    said: byId('said'),
    note: byId('note'),
    // Every control that waits for the program: disabled while it cannot start.
    controls: document.querySelectorAll('#panel button, #move'),
  };
}

// The moves in SAN, two a row, numbered by the list from the game's first (firstPly half-moves before
// it, a set-up game's, black's first written after '…'); scrolled to the last.
export function showMoves(elements, san, firstPly = 0) {
  const rows = [];
  for (let k = -(firstPly % 2); k < san.length; k += 2) {
    const row = document.createElement('li');
    for (const move of k < 0 ? ['…', san[0]] : san.slice(k, k + 2)) {
      const entry = document.createElement('span');
      entry.textContent = move;
      row.append(entry, ' ');
    }
    rows.push(row);
  }
  elements.list.start = Math.floor(firstPly / 2) + 1;
  elements.list.replaceChildren(...rows);
  elements.list.scrollTop = elements.list.scrollHeight;
}

// Said in the live region, for screen readers.
export function say(elements, text) { elements.said.textContent = text; }

// The reason under the move field: why a move or a button was refused, what a button did.
export function tell(elements, text) { elements.reason.textContent = text; }

// A note under the help, said once: the first one stays.
export function note(elements, text) {
  if (!elements.note.textContent) elements.note.textContent = text;
}

// The program's state over the panel, written only when it changes (a live status region).
export function showStatus(elements, text) {
  if (elements.status.textContent !== text) elements.status.textContent = text;
}

// Where the focus goes when play goes on after Resume or New game, which hide themselves and would
// leave it at the top of the page: the move field, or on a touch screen the board (the field would
// bring up the screen's keyboard over it).
export function focusPlay(elements, touch) { (touch ? elements.canvas : elements.field).focus(); }

export function setControls(elements, enabled) {
  elements.controls.forEach((control) => {
    control.disabled = !enabled;
  });
}
