// The page side of platform_web.cpp, linked in with --js-library: the canvas, the pointer (mouse, pen
// and touch alike), the keys typed for the game (handed to platform_web.cpp, which keeps them), and the
// wait that input ends early; and the clicks that the page's door (src/app/page/web_page.h) hands in
// for the person.
mergeInto(LibraryManager.library, {
  $QuirvalWeb: {
    width: 568,
    height: 426,
    maxKeyBytes: 64,  // kMaxKeyBytes of platform_web.cpp
    context: null,
    listeners: null,  // an AbortController that removes every listener at close
    pointer: {x: -1, y: -1, buttons: 0, inside: false},
    handedIn: [],  // pointer states handed in by the door, each taken by one poll before the pointer's own
    wakeSoon: false,
    wakeUp: null,
    timer: 0,

    // Logical pixel of a pointer event; inside is false beyond the picture.
    place: function(event) {
      var rect = Module.canvas.getBoundingClientRect();
      var p = QuirvalWeb.pointer;
      if (rect.width <= 0 || rect.height <= 0) {
        p.inside = false;
        return;
      }
      var x = Math.floor(((event.clientX - rect.left) * QuirvalWeb.width) / rect.width);
      var y = Math.floor(((event.clientY - rect.top) * QuirvalWeb.height) / rect.height);
      p.inside = x >= 0 && y >= 0 && x < QuirvalWeb.width && y < QuirvalWeb.height;
      p.x = x;
      p.y = y;
    },

    // Ends the game's current wait, if it is in one: it then polls and sees what changed.
    wake: function() {
      var wakeUp = QuirvalWeb.wakeUp;
      if (!wakeUp) return;
      clearTimeout(QuirvalWeb.timer);
      QuirvalWeb.wakeUp = null;
      wakeUp();
    },

    // After the task that queues input: a wait ends only outside the game's own calls.
    wakeAfterTask: function() {
      if (QuirvalWeb.wakeSoon) return;
      QuirvalWeb.wakeSoon = true;
      queueMicrotask(function() {
        QuirvalWeb.wakeSoon = false;
        QuirvalWeb.wake();
      });
    },

    // Hands a key to the game's pending keys, which platform_web.cpp keeps under the window's rule.
    typeKey: function(key) {
      stringToUTF8(key, _quirval_web_key_text(), QuirvalWeb.maxKeyBytes);
      _quirval_web_key_typed();
    },

    // Keys typed into the page's own controls (the move field, its buttons) are theirs; Escape alone
    // reaches the game from anywhere, as it does in the window.
    forTheGame: function(event) {
      if (event.key === 'Escape') return true;
      var target = event.target;
      return !target || target === document.body || target === document.documentElement || target === Module.canvas;
    },

    keyText: function(event) {
      if (event.key === 'Escape') return '\x1b';
      return event.key.length > 0 ? event.key : 'Unidentified';
    },

    listen: function() {
      var canvas = Module.canvas;
      var options = {signal: QuirvalWeb.listeners.signal};
      var p = QuirvalWeb.pointer;
      canvas.addEventListener('pointerdown', function(event) {
        if (!event.isPrimary) return;
        event.preventDefault();
        canvas.setPointerCapture(event.pointerId);
        QuirvalWeb.place(event);
        p.buttons = event.buttons;
        QuirvalWeb.wake();
      }, options);
      canvas.addEventListener('pointermove', function(event) {
        if (!event.isPrimary) return;
        var wasInside = p.inside, hadButtons = p.buttons;
        QuirvalWeb.place(event);
        p.buttons = event.buttons;
        if (p.inside !== wasInside || p.buttons !== hadButtons) QuirvalWeb.wake();
      }, options);
      var release = function(event) {
        if (!event.isPrimary) return;
        QuirvalWeb.place(event);
        p.buttons = event.type === 'pointercancel' ? 0 : event.buttons;
        // A finger that lifts leaves no pointer behind: it rests where it was, over the picture.
        if (event.pointerType === 'touch') p.inside = true;
        QuirvalWeb.wake();
      };
      canvas.addEventListener('pointerup', release, options);
      canvas.addEventListener('pointercancel', release, options);
      canvas.addEventListener('pointerleave', function(event) {
        if (!event.isPrimary || event.pointerType === 'touch' || canvas.hasPointerCapture(event.pointerId)) return;
        p.inside = false;
        QuirvalWeb.wake();
      }, options);
      canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); }, options);
      window.addEventListener('keydown', function(event) {
        // Auto-repeat is the same press held down, not a new key.
        if (event.repeat || !QuirvalWeb.forTheGame(event)) return;
        QuirvalWeb.typeKey(QuirvalWeb.keyText(event));
        QuirvalWeb.wake();
      }, options);
    },
  },

  quirval_web_open__deps: ['$QuirvalWeb'],
  quirval_web_open: function(title) {
    var canvas = Module.canvas;
    var context = canvas ? canvas.getContext('2d') : null;
    if (!context) return 0;
    canvas.width = QuirvalWeb.width;
    canvas.height = QuirvalWeb.height;
    QuirvalWeb.context = context;
    QuirvalWeb.pointer = {x: -1, y: -1, buttons: 0, inside: false};
    QuirvalWeb.handedIn = [];
    QuirvalWeb.listeners = new AbortController();
    QuirvalWeb.listen();
    document.title = UTF8ToString(title);
    return 1;
  },

  quirval_web_present__deps: ['$QuirvalWeb'],
  quirval_web_present: function(rgba) {
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, QuirvalWeb.width * QuirvalWeb.height * 4);
    QuirvalWeb.context.putImageData(new ImageData(bytes, QuirvalWeb.width, QuirvalWeb.height), 0, 0);
    if (Module.onQuirvalFrame) Module.onQuirvalFrame();
  },

  quirval_web_poll_mouse__deps: ['$QuirvalWeb'],
  quirval_web_poll_mouse: function(state) {
    var p = QuirvalWeb.handedIn.length > 0 ? QuirvalWeb.handedIn.shift() : QuirvalWeb.pointer;
    var values = p.inside ? [p.x, p.y, p.buttons, 1] : [-1, -1, -1, 0];
    for (var i = 0; i < 4; i++) HEAP32[(state >> 2) + i] = values[i];
  },

  quirval_web_before_key_read__deps: ['$QuirvalWeb'],
  quirval_web_before_key_read: function() {
    // A handed-in release needs nobody to look at the pointer (after the auto button, say): a key read
    // takes it, so that the keys behind it get through. A press waits for the next poll.
    var handedIn = QuirvalWeb.handedIn;
    while (handedIn.length > 0 && handedIn[0].buttons === 0) handedIn.shift();
  },

  quirval_web_wake_after_task__deps: ['$QuirvalWeb'],
  quirval_web_wake_after_task: function() { QuirvalWeb.wakeAfterTask(); },

  quirval_web_wait__deps: ['$QuirvalWeb'],
  quirval_web_wait: function(timeoutMs) {
    return Asyncify.handleSleep(function(wakeUp) {
      QuirvalWeb.wakeUp = wakeUp;
      QuirvalWeb.timer = setTimeout(QuirvalWeb.wake, timeoutMs);
    });
  },

  quirval_web_queue_click__deps: ['$QuirvalWeb'],
  quirval_web_queue_click: function(x, y) {
    QuirvalWeb.handedIn.push({x: x, y: y, buttons: 1, inside: true}, {x: x, y: y, buttons: 0, inside: true});
    QuirvalWeb.wakeAfterTask();
  },

  quirval_web_close__deps: ['$QuirvalWeb'],
  quirval_web_close: function() {
    if (QuirvalWeb.listeners) QuirvalWeb.listeners.abort();
    QuirvalWeb.listeners = null;
    QuirvalWeb.wakeUp = null;
    QuirvalWeb.handedIn = [];
    if (Module.onQuirvalClose) Module.onQuirvalClose();
  },
});
