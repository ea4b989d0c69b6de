// The page's side of the game: loads the WebAssembly program, keeps the canvas at a whole number of
// device pixels per game pixel, tells the state of the program in body[data-state] (loading, playing,
// ended, failed) and starts the program again after it has ended.
'use strict';

(function () {
  const WIDTH = 568;
  const HEIGHT = 426;
  const canvas = document.getElementById('game');
  const frame = document.getElementById('frame');
  const status = document.getElementById('status');
  const body = document.body;
  let game = null;
  let firstFrame = false;
  let endedAt = 0;
  let lastPressAt = -1;

  // The largest whole scale, in device pixels, at which the picture fits beside the title and status.
  // The canvas keeps its size in CSS pixels and is scaled by a transform: a layout size such as 378.67
  // CSS pixels (two device pixels a pixel at a ratio of 3) would be rounded and blur the picture.
  // On a dense, narrow screen (a phone held upright, 1080 device pixels wide) the whole scale can be
  // 1, a board three centimetres wide; there the picture fills the space at a fractional scale instead,
  // still without smoothing: at two or more device pixels a CSS pixel, a row one device pixel
  // thinner than its neighbours cannot be seen, a finger-sized square can.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const reserved = document.querySelector('h1').offsetHeight + status.offsetHeight + 24;
    const width = document.documentElement.clientWidth - 8;
    const height = window.innerHeight - reserved;
    const room = Math.min((width * ratio) / WIDTH, (height * ratio) / HEIGHT);
    let scale = Math.max(1, Math.floor(room));
    if (ratio >= 2 && scale === 1 && room >= 4 / 3) scale = room;
    frame.style.width = (WIDTH * scale) / ratio + 'px';
    frame.style.height = (HEIGHT * scale) / ratio + 'px';
    canvas.style.transform = 'scale(' + scale / ratio + ')';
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

  function say(text) {
    status.textContent = text;
  }

  function start() {
    body.dataset.state = 'playing';
    say('Two clicks or taps make a move. Escape or the red arrow ends the program.');
    game.callMain([]);
  }

  function ended() {
    body.dataset.state = 'ended';
    say('The game has ended. Click to play again.');
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'Play again';
    status.append(again);
    endedAt = performance.now();
  }

  // Once ended, a click starts the program again: a click ends after its release, so the new game does
  // not see it. The click of the press that ended the program (the red arrow) does not count.
  document.addEventListener('pointerdown', (event) => {
    lastPressAt = event.timeStamp;
  }, true);
  document.addEventListener('click', (event) => {
    if (body.dataset.state !== 'ended') return;
    const fromKeyboard = event.detail === 0;
    if (!fromKeyboard && lastPressAt < endedAt) return;
    start();
  });

  function failed(reason) {
    body.dataset.state = 'failed';
    say('The game cannot start: ' + reason);
  }

  fit();
  watchRatio();
  window.addEventListener('resize', fit);

  createQuirval({
    canvas: canvas,
    onQuirvalFrame: function () {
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
    .then((module) => {
      game = module;
      start();
    })
    .catch((error) => failed(String(error)));

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    });
  }
})();
