// The web build in a real browser: Debian's Chromium driven by playwright-core against the page served
// by web/serve.mjs. Every checked frame must equal, pixel for pixel, the native headless platform's
// frame for the same input (tests/web/web_frames prints its hash); the page's moves and PGN must be
// quirval-cli's for the same game.
//   node tests/web/browser_test.mjs BUILD_WEB_DIR WEB_FRAMES QUIRVAL_CLI
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';
import {inflateSync} from 'node:zlib';

import {downloadedFiles, launchBrowser, servePage} from '../../scripts/web_page.mjs';

const [webDir, webFrames, cli] = process.argv.slice(2);
if (!webDir || !webFrames || !cli) {
  console.error('usage: node tests/web/browser_test.mjs BUILD_WEB_DIR WEB_FRAMES QUIRVAL_CLI');
  process.exit(2);
}
const WIDTH = 568;
const HEIGHT = 426;
// Generous: the machine may be loaded by other builds. Waits end as soon as their state is reached.
const WAIT_MS = Number(process.env.QUIRVAL_WEB_WAIT_MS ?? 90000);

// Logical pixels of the buttons' middles.
const BUTTONS = {
  white: [395, 388],
  black: [431, 388],
  auto: [467, 388],
  exit: [531, 388]
};

let server;
let baseUrl;
let browser;

before(async () => {
  server = await servePage(webDir);
  baseUrl = server.url;
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

// Inputs are named steps: a square ('e2'), a button ('white', 'black', 'auto', 'exit'), or 'turn' (a
// computer turn: nothing to do in the browser, a pause in the native script). Squares depend on the
// board's orientation, which the new-game buttons set.
function logicalPoints(steps) {
  let flipped = false;
  return steps.map((step) => {
    if (step === 'turn') return null;
    if (step in BUTTONS) {
      if (step === 'white') flipped = false;
      const point = BUTTONS[step];
      if (step === 'black') flipped = true;
      return point;
    }
    let file = step.charCodeAt(0) - 97;
    let row = 56 - step.charCodeAt(1);
    if (flipped) {
      file = 7 - file;
      row = 7 - row;
    }
    return [24 + 40 * file + 20, 24 + 40 * row + 20];
  });
}

const nativeCache = new Map();
const run = promisify(execFile);
// The native frame's hash after steps; with board, of the board's part that the look-back board shows.
async function nativeHash(steps, board = false) {
  const points = logicalPoints(steps);
  // The red arrow ends the program on its press; the release comes to nobody.
  const args =
      points.map((point, i) => point ? `${steps[i] === 'exit' ? 'press' : 'click'}:${point[0]},${point[1]}` : 'turn');
  if (board) args.unshift('--board');
  const key = args.join(' ');
  if (!nativeCache.has(key)) nativeCache.set(key, run(webFrames, args).then((result) => result.stdout.trim()));
  return nativeCache.get(key);
}

// In every page: the hash of each picture put on the canvas, in order, and of the canvas as it is.
function recordFrames() {
  const fnv = (bytes) => {
    let hi = 0xcbf29ce4, lo = 0x84222325;
    for (let i = 0; i < bytes.length; i++) {
      lo = (lo ^ bytes[i]) >>> 0;
      const product = lo * 0x1b3;
      const carry = Math.floor(product / 4294967296);
      hi = (Math.imul(hi, 0x1b3) + carry + (lo << 8)) >>> 0;
      lo = product >>> 0;
    }
    return hi.toString(16).padStart(8, '0') + lo.toString(16).padStart(8, '0');
  };
  // The game's pictures; those of the look-back board, a canvas of its own, apart.
  window.__frames = [];
  window.__lookFrames = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(image, ...rest) {
    put.call(this, image, ...rest);
    (this.canvas.id === 'game' ? window.__frames : window.__lookFrames).push(fnv(image.data));
  };
  window.__canvasHash = () => {
    const canvas = document.getElementById('game');
    return fnv(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
  };
}

async function openPage(options = {}) {
  const context = await browser.newContext({viewport: {width: 1280, height: 900}, ...options});
  await context.addInitScript(recordFrames);
  const page = await context.newPage();
  page.setDefaultTimeout(WAIT_MS);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  return {context, page};
}

// A phone's page: a touch screen of width by height CSS pixels at the given pixel density.
function openPhone(width, height, deviceScaleFactor) {
  return openPage({viewport: {width, height}, deviceScaleFactor, isMobile: true, hasTouch: true});
}

// Loads the page and waits for the program's first picture on the screen.
async function load(page) {
  await page.goto(baseUrl);
  await page.waitForFunction(() => document.body.dataset.state === 'playing' && document.body.dataset.firstFrameMs);
}

async function frameCount(page) { return page.evaluate(() => window.__frames.length); }

// Waits until the last picture put on the canvas is the native one for the same input, then checks the
// canvas itself. A wrong picture ends the wait at the time limit with both hashes in the message.
async function expectFrame(page, steps) {
  const expected = await nativeHash(steps);
  const input = steps.join(' ') || 'the start';
  try {
    await page.waitForFunction((hash) => window.__frames.at(-1) === hash, expected, {polling: 50});
  } catch (error) {
    const last = await page.evaluate(() => window.__frames.at(-1));
    assert.fail(`after ${input}: the canvas shows ${last}, the native frame is ${expected} (${error.message})`);
  }
  assert.equal(await page.evaluate(() => window.__canvasHash()), expected, `the canvas after ${input}`);
}

// Where a logical pixel's middle is on the page.
async function pagePoint(page, [x, y]) {
  const box = await page.locator('#game').boundingBox();
  return [box.x + ((x + 0.5) * box.width) / WIDTH, box.y + ((y + 0.5) * box.height) / HEIGHT];
}

// Plays steps from `from` on (the earlier ones were played before), each click waiting for its picture.
async function play(page, steps, from = 0, how = 'click') {
  const points = logicalPoints(steps);
  for (let i = from; i < steps.length; i++) {
    if (!points[i]) continue;
    const before = await frameCount(page);
    const [x, y] = await pagePoint(page, points[i]);
    if (how === 'tap')
      await page.touchscreen.tap(x, y);
    else
      await page.mouse.click(x, y);
    // A square shows in the move box; a button changes the screen. Wait for it before the next click.
    if (i + 1 < steps.length) await page.waitForFunction((n) => window.__frames.length > n, before);
  }
}

async function expectEnded(page) {
  await page.waitForFunction(() => document.body.dataset.state === 'ended');
  assert.match(await page.locator('#status').innerText(), /The game has ended\./);
  assert.ok(await page.getByRole('button', {name: 'Resume'}).isVisible(), 'the page offers Resume');
}

// Decodes the 8-bit RGBA, non-interlaced PNG of a screenshot into rows of pixels.
function decodePng(png) {
  let offset = 8;
  let width = 0, height = 0, colourType = 0;
  const data = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('ascii', offset + 4, offset + 8);
    const chunk = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = chunk.readUInt32BE(0);
      height = chunk.readUInt32BE(4);
      assert.equal(chunk[8], 8, 'the screenshot has 8-bit channels');
      colourType = chunk[9];
      assert.equal(chunk[12], 0, 'the screenshot is not interlaced');
    } else if (type === 'IDAT') {
      data.push(chunk);
    }
    offset += length + 12;
  }
  const channels = colourType === 6 ? 4 : 3;
  assert.ok(colourType === 6 || colourType === 2, `the screenshot's colour type ${colourType}`);
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1)
        add = a;
      else if (filter === 2)
        add = b;
      else if (filter === 3)
        add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 0xff;
    }
    for (let x = 0; x < width; x++) {
      pixels.set(line.subarray(x * channels, x * channels + 3), (y * width + x) * 4);
      pixels[(y * width + x) * 4 + 3] = 255;
    }
    previous = line;
  }
  return {width, height, pixels};
}

// The canvas on the screen, in device pixels, must be the game's picture with every pixel a whole
// square of scale by scale device pixels: crisp, nothing blurred, nothing missing.
async function expectCrisp(page) {
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  const scale = Number(await page.evaluate(() => document.body.dataset.scale));
  const box = await page.locator('#game').boundingBox();
  assert.equal(Math.round(box.width * ratio), WIDTH * scale, 'the canvas is a whole number of device pixels per pixel');
  const source = await page.evaluate(() => {
    const canvas = document.getElementById('game');
    return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
  });
  const shot = decodePng(await page.screenshot({scale: 'device'}));
  // The canvas's place rounds to a device pixel one way or the other: the best of the nearby origins.
  let mismatches = Infinity;
  for (const dy of [-1, 0, 1]) {
    for (const dx of [-1, 0, 1]) {
      const left = Math.round(box.x * ratio) + dx, top = Math.round(box.y * ratio) + dy;
      let differ = 0;
      for (let y = 0; y < HEIGHT * scale && differ < mismatches; y++) {
        for (let x = 0; x < WIDTH * scale; x++) {
          const s = (Math.floor(y / scale) * WIDTH + Math.floor(x / scale)) * 4;
          const d = ((top + y) * shot.width + left + x) * 4;
          if (shot.pixels[d] !== source[s] || shot.pixels[d + 1] !== source[s + 1] ||
              shot.pixels[d + 2] !== source[s + 2]) {
            ++differ;
          }
        }
      }
      mismatches = Math.min(mismatches, differ);
    }
  }
  assert.equal(mismatches, 0, `device pixels that differ from a ${scale}x nearest-neighbour enlargement`);
  return scale;
}

const E2E4 = ['e2', 'e4', 'turn'];

test('the first frame, a move and the computer\'s answer, the buttons, the end and a new start', async () => {
  const {context, page} = await openPage();
  await load(page);
  console.log(
      `first frame on the screen ${await page.evaluate(() => document.body.dataset.firstFrameMs)} ms after navigation`);
  await expectFrame(page, []);
  await expectCrisp(page);

  await play(page, E2E4);
  await expectFrame(page, E2E4);

  // New game as black: the board turns and the computer opens as white.
  const asBlack = [...E2E4, 'black', 'turn'];
  await play(page, asBlack, E2E4.length);
  await expectFrame(page, asBlack);

  // auto: the computer plays both sides, one picture a move; escape after a few ends the program at
  // the next turn, which must show the native picture after the same number of turns.
  const beforeAuto = await frameCount(page);
  await play(page, [...asBlack, 'auto'], asBlack.length);
  await page.waitForFunction((n) => window.__frames.length >= n + 4, beforeAuto);
  await page.keyboard.press('Escape');
  await expectEnded(page);
  const last = await page.evaluate(() => window.__canvasHash());
  const turns = [];
  for (let n = 0; n <= 60; n++) turns.push(nativeHash([...asBlack, 'auto', ...Array(n).fill('turn')]));
  const native = await Promise.all(turns);
  const passed = native.indexOf(last);
  assert.ok(
      passed >= 2, `the last picture of automatic play (${last}) is a native one after 2 or more turns: ${passed}`);
  console.log(`automatic play ended by escape after ${passed} turns, as the native game does`);

  // New game starts the program again: a new game from the start.
  await page.getByRole('button', {name: 'New game', exact: true}).click();
  await page.waitForFunction(() => document.body.dataset.state === 'playing');
  await expectFrame(page, []);

  // The red arrow ends it too; the click that pressed it does not start it again.
  await play(page, ['exit']);
  await expectEnded(page);
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'ended');
  await page.getByRole('button', {name: 'New game', exact: true}).click();
  await page.waitForFunction(() => document.body.dataset.state === 'playing');
  await expectFrame(page, []);
  await play(page, E2E4);
  await expectFrame(page, E2E4);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a game to its end: the computer mates, the end-of-game wait, and the red arrow ends the program', async () => {
  const {context, page} = await openPage();
  await load(page);
  // f2f3 e7e6 g2g4 d8h4: the computer mates at once. The native script ends with the red arrow, which
  // draws nothing: its last picture is the one the end-of-game wait shows.
  const mated = ['f2', 'f3', 'turn', 'g2', 'g4', 'turn'];
  await play(page, mated);
  await expectFrame(page, [...mated, 'exit']);
  await play(page, ['exit']);
  await expectEnded(page);
  assert.equal(await page.evaluate(() => window.__canvasHash()), await nativeHash([...mated, 'exit']));
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a phone: taps on a touch screen play the move', async () => {
  const {context, page} = await openPhone(390, 844, 3);
  await load(page);
  await expectFrame(page, []);
  await expectCrisp(page);
  await play(page, E2E4, 0, 'tap');
  await expectFrame(page, E2E4);
  // A tap on the auto button is a click too: the computer then plays on by itself.
  const before = await frameCount(page);
  await play(page, ['auto'], 0, 'tap');
  await page.waitForFunction((n) => window.__frames.length >= n + 3, before);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('dense phones held upright: the board fills the width, unsmoothed, and taps land where they should', async () => {
  // 1080 and 720 device pixels across: a whole scale of 1 would leave a board three centimetres wide,
  // its squares 20 CSS pixels or less, under the 24 a finger needs.
  for (const [width, height, ratio] of [[393, 851, 2.75], [375, 667, 2], [360, 640, 2]]) {
    const what = `${width}x${height} at ${ratio}`;
    const {context, page} = await openPhone(width, height, ratio);
    await load(page);
    const box = await page.locator('#game').boundingBox();
    assert.ok(box.width >= 0.95 * width && box.width <= width, `${what}: the board is ${box.width} CSS pixels wide`);
    const square = (40 * box.width) / WIDTH;
    assert.ok(square >= 24, `${what}: a square is ${square} CSS pixels`);
    assert.equal(
        await page.locator('#game').evaluate((canvas) => getComputedStyle(canvas).imageRendering), 'pixelated');
    await play(page, E2E4, 0, 'tap');
    await expectFrame(page, E2E4);
    assert.deepEqual(page.errors, [], what);
    await context.close();
  }
});

test('a page at twice the pixel density: crisp at a whole scale, clicks where they land', async () => {
  const {context, page} = await openPage({deviceScaleFactor: 2});
  await load(page);
  await expectFrame(page, []);
  const scale = await expectCrisp(page);
  assert.ok(scale >= 2, `scale ${scale} on a 1280 by 900 page at density 2`);
  await play(page, E2E4);
  await expectFrame(page, E2E4);
  await expectCrisp(page);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('installable and offline: manifest, icons and service worker; a reload without network plays', async () => {
  const {context, page} = await openPage();
  await load(page);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    return (await fetch(link.href)).json();
  });
  assert.equal(manifest.start_url, './');
  assert.equal(manifest.display, 'standalone');
  for (const size of [192, 512]) {
    const icon = manifest.icons.find((entry) => entry.sizes === `${size}x${size}`);
    assert.ok(icon, `a ${size} icon in the manifest`);
    const found = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      return [image.naturalWidth, image.naturalHeight];
    }, icon.src);
    assert.deepEqual(found, [size, size]);
  }
  // The first visit installs the worker; the page is then under its control.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  // The README is kept once it has been read through the worker.
  const readme = await page.evaluate(() => fetch('README.txt').then((response) => response.text()));
  await page.waitForFunction(async () => {
    for (const name of await caches.keys())
      if (await (await caches.open(name)).match('README.txt')) return true;
    return false;
  });

  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'playing' && document.body.dataset.firstFrameMs);
  await assert.rejects(page.evaluate(() => fetch('not-kept.txt')), 'the network is off');
  assert.equal(await page.evaluate(() => fetch('README.txt').then((response) => response.text())), readme);
  await expectFrame(page, []);
  await play(page, E2E4);
  await expectFrame(page, E2E4);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the first visit downloads each file once: the worker keeps what the page has just fetched', async () => {
  const {readFileSync} = await import('node:fs');
  const {gzipSync} = await import('node:zlib');
  const {join} = await import('node:path');
  const {context, page} = await openPage();
  // What Chromium transferred: the page's downloads from its network events, the worker's from its
  // resource timing (a copy taken from the HTTP cache transfers nothing), headers included in both.
  const transfers = [];
  const session = await context.newCDPSession(page);
  const urls = new Map();
  session.on('Network.requestWillBeSent', (event) => urls.set(event.requestId, event.request.url));
  session.on(
      'Network.loadingFinished',
      (event) => transfers.push(['page', urls.get(event.requestId), event.encodedDataLength]));
  await session.send('Network.enable');
  await load(page);
  // Installed and active: every fetch of the install has ended.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const [worker] = context.serviceWorkers();
  assert.ok(worker, 'the page has a service worker');
  const fromWorker = await worker.evaluate(
      () => performance.getEntriesByType('resource').map((entry) => [entry.name, entry.transferSize]));
  for (const [url, bytes] of fromWorker) transfers.push(['worker', url, bytes]);
  const fetched = transfers.filter(([, , bytes]) => bytes > 0);
  const twice = fetched.filter(([, url], k) => fetched.findIndex(([, other]) => other === url) !== k);
  assert.deepEqual(twice, [], 'downloaded again');
  const total = fetched.reduce((sum, [, , bytes]) => sum + bytes, 0);
  let own = 0;
  for (const file of downloadedFiles(webDir)) own += gzipSync(readFileSync(join(webDir, file)), {level: 9}).length;
  console.log(`the first visit: ${total} bytes in ${fetched.length} downloads, the page's files ${own} bytes gzip`);
  assert.ok(total <= 1.2 * own, `the first visit downloads ${total} bytes, the files are ${own}`);
  assert.ok(fromWorker.length >= 10, `the worker's fetches are seen: ${fromWorker.length}`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the server: the page\'s files with their types, nothing from outside its folder', async () => {
  const {request} = await import('node:http');
  const get = (path) => new Promise((resolve, reject) => {
    const req = request(new URL(baseUrl), {path, method: 'GET'}, (response) => {
      response.resume();
      response.on('end', () => resolve([response.statusCode, response.headers['content-type']]));
    });
    req.on('error', reject);
    req.end();
  });
  const cases = [
    ['/', 200, 'text/html; charset=utf-8'],
    ['/quirval.wasm', 200, 'application/wasm'],
    ['/manifest.webmanifest', 200, 'application/manifest+json'],
    ['/missing.js', 404],
    ['/%2e%2e/%2e%2e/CMakeLists.txt', 404],  // dot segments resolve within the folder
    ['/..%2f..%2fCMakeLists.txt', 403],
    ['/%E0%A4%A', 400],
  ];
  for (const [path, status, type] of cases) {
    const [gotStatus, gotType] = await get(path);
    assert.equal(gotStatus, status, path);
    if (type) assert.equal(gotType, type, path);
  }
});

// The page's panel: typed moves, the live region, the moves in SAN, the PGN, the kept game, axe-core,
// the layout shift and the key queue.

const FOOLS_MATE = ['f2', 'f3', 'turn', 'g2', 'g4', 'turn'];
const STORE = 'quirval.game';

async function said(page) { return page.locator('#said').innerText(); }

// Types text into the move field and sends it with Enter, then waits until the page has answered:
// the live region says something new.
async function typeMove(page, text) {
  const before = await said(page);
  await page.locator('#move').fill(text);
  await page.locator('#move').press('Enter');
  await page.waitForFunction((old) => document.getElementById('said').textContent !== old, before);
  return said(page);
}

async function listedMoves(page) { return page.locator('#moves li').allInnerTexts(); }

// The kept record of the game, as the page stored it.
async function storedGame(page) { return page.evaluate((key) => JSON.parse(window.localStorage.getItem(key)), STORE); }

const axeScript = fileURLToPath(new URL('../../node_modules/axe-core/axe.min.js', import.meta.url));
async function expectNoAxeViolations(page, when) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({path: axeScript});
  const {violations, passes} = await page.evaluate(async () => {
    const results = await window.axe.run(document);
    return {
      violations: results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`),
      passes: results.passes.map((p) => p.id),
    };
  });
  assert.deepEqual(violations, [], `axe-core ${when}`);
  // The rules that found nothing did look: the page's landmarks, names and contrast among them.
  for (const rule of ['landmark-one-main', 'region', 'button-name', 'label', 'color-contrast']) {
    assert.ok(passes.includes(rule), `axe-core checked ${rule} ${when}`);
  }
}

test('a game by keyboard alone: Tab to the field, typed moves, the live region, to mate', async () => {
  const {context, page} = await openPage();
  await load(page);
  assert.equal(await page.title(), 'Your move — Quirval');
  for (let tabs = 0; (await page.evaluate(() => document.activeElement.id)) !== 'move'; tabs++) {
    assert.ok(tabs < 10, 'Tab reaches the move field');
    await page.keyboard.press('Tab');
  }
  // A move that cannot be played is refused with its reason, read out, and nothing changes.
  const frames = await frameCount(page);
  await page.keyboard.type('e2e5');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('reason').textContent !== '');
  assert.equal(await page.locator('#reason').innerText(), 'The pawn on e2 cannot go to e5 now.');
  assert.equal(await said(page), 'The pawn on e2 cannot go to e5 now.');
  assert.equal(await frameCount(page), frames);
  // The refused text stays, selected: the next move typed replaces it.
  assert.deepEqual(
      await page.locator('#move').evaluate((field) => [field.value, field.selectionStart, field.selectionEnd]),
      ['e2e5', 0, 4]);
  // Everything typed is read, what follows a zero byte too: refused whole, as the terminal game does.
  await page.locator('#move').evaluate((field) => {
    field.value = 'e4\u0000xyz';
  });
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('reason').textContent.startsWith('That'));
  assert.equal(await page.locator('#reason').innerText(), 'That is not a move: type one such as e2e4 or Nf3.');
  assert.equal(await frameCount(page), frames);
  await page.keyboard.press('Control+A');

  // SAN and from-to: f3, then g2-g4, and the computer mates.
  await page.keyboard.type('f3');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('said').textContent.startsWith('You (white)'));
  assert.equal(await said(page), 'You (white) played pawn f2 to f3. Quirval (black) played pawn e7 to e6.');
  await expectFrame(page, FOOLS_MATE.slice(0, 3));
  await page.keyboard.type('g2-g4');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('said').textContent.includes('Checkmate'));
  assert.equal(
      await said(page),
      'You (white) played pawn g2 to g4. Quirval (black) played queen d8 to h4. Checkmate: black wins.');
  assert.equal(
      await page.locator('#last').innerText(), 'Quirval (black) played queen d8 to h4. Checkmate: black wins.');
  assert.equal(await page.locator('#result').innerText(), '0-1 — ESCHEC ET MAT, checkmate');
  assert.deepEqual(await listedMoves(page), ['f3 e6', 'g4 Qh4#']);
  assert.equal(await page.title(), '0-1 — Quirval');
  // The focus is in the field, whose keys are its own: the line over the panel promises the click.
  assert.equal(await page.locator('#status').innerText(), 'The game is over: a click on the board starts the next.');
  // The typed moves are the clicks of the same moves: the same pictures as the window's.
  await expectFrame(page, [...FOOLS_MATE, 'exit']);

  // A letter typed into the field after the game belongs to the field: no next game.
  const afterMate = await frameCount(page);
  await page.keyboard.type('x');
  assert.equal(await frameCount(page), afterMate);
  assert.equal(await page.evaluate(() => window.__canvasHash()), await nativeHash([...FOOLS_MATE, 'exit']));
  await page.keyboard.press('Control+A');
  await page.keyboard.type('Nf3');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('reason').textContent !== '');
  assert.equal(await page.locator('#reason').innerText(), 'The game is over: start a new one first.');

  // The field command board reads where the pieces stand, rank by rank.
  await page.keyboard.press('Control+A');
  await page.keyboard.type('board');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('said').textContent.startsWith('Rank 8'));
  assert.equal(
      await said(page),
      'Rank 8: black rook a8, black knight b8, black bishop c8, black king e8, black bishop f8, ' +
          'black knight g8, black rook h8. Rank 7: black pawn a7, black pawn b7, black pawn c7, black pawn d7, black pawn f7, ' +
          'black pawn g7, black pawn h7. Rank 6: black pawn e6. Rank 5: empty. Rank 4: white pawn g4, black queen h4. ' +
          'Rank 3: white pawn f3. Rank 2: white pawn a2, white pawn b2, white pawn c2, white pawn d2, white pawn e2, ' +
          'white pawn h2. Rank 1: white rook a1, white knight b1, white bishop c1, white queen d1, white king e1, ' +
          'white bishop f1, white knight g1, white rook h1.');

  // Away from the panel a key is the game's, as the help says: it starts the next game.
  await page.locator('#move').blur();
  await page.keyboard.press('a');
  await page.waitForFunction(() => document.getElementById('status').textContent === 'You play white.');
  assert.deepEqual(await listedMoves(page), []);
  assert.equal(await page.title(), 'Your move — Quirval');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('Resume and New game hand the focus to the move field, or on a touch screen to the board', async () => {
  for (const [name, open, focused] of [
           ['desktop', () => openPage(), 'move'],
           ['phone', () => openPhone(412, 823, 1.75), 'game']]) {
    const {context, page} = await open();
    await load(page);
    for (const button of ['Resume', 'New game']) {
      await page.getByRole('button', {name: 'End'}).click();
      await expectEnded(page);
      assert.equal(await page.title(), 'Ended — Quirval', name);
      await page.getByRole('button', {name: button, exact: true}).click();
      await page.waitForFunction(() => document.body.dataset.state === 'playing');
      assert.equal(await page.evaluate(() => document.activeElement.id), focused, `${name}, after ${button}`);
    }
    // The next move is typed at once.
    if (focused === 'move') {
      await page.keyboard.type('e4');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.querySelectorAll('#moves li span').length === 2);
    }
    assert.deepEqual(page.errors, [], name);
    await context.close();
  }
});

test('the help opened at 1366x768: the move list keeps eight lines, and only the page scrolls', async () => {
  const {context, page} = await openPage({viewport: {width: 1366, height: 768}});
  await load(page);
  for (const move of ['e4', 'Nf3', 'Bc4', 'O-O', 'Ne5']) await typeMove(page, move);
  await page.locator('#help summary').click();
  const boxes = await page.evaluate(() => {
    const scrolling = [...document.querySelectorAll('body *')].filter((element) => {
      const overflow = getComputedStyle(element).overflowY;
      return (overflow === 'auto' || overflow === 'scroll') && element.scrollHeight > element.clientHeight;
    });
    const list = document.getElementById('moves');
    return {
      scrolling: scrolling.map((element) => element.id || element.tagName),
      list: list.clientHeight - parseFloat(getComputedStyle(list).paddingTop) -
          parseFloat(getComputedStyle(list).paddingBottom),
      page: document.documentElement.scrollHeight > window.innerHeight,
    };
  });
  assert.ok(boxes.list >= 8 * 20, `the move list is ${boxes.list} CSS pixels high`);
  assert.deepEqual(boxes.scrolling, [], 'no box of its own scrolls');
  assert.ok(boxes.page, 'the page scrolls to the rest of the help');
  // The end of the help can be reached by scrolling the page.
  await page.locator('#version').scrollIntoViewIfNeeded();
  assert.ok(await page.locator('#version').isVisible());
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('automatic play is shown move by move but said only at its end', async () => {
  const {context, page} = await openPage();
  await load(page);
  await typeMove(page, 'e4');
  await page.evaluate(() => {
    window.__said = [];
    new MutationObserver(() => window.__said.push(document.getElementById('said').textContent))
        .observe(document.getElementById('said'), {childList: true, characterData: true, subtree: true});
  });
  const before = await frameCount(page);
  await page.getByRole('button', {name: 'Automatic play'}).click();
  await page.waitForFunction((n) => window.__frames.length >= n + 12, before);
  // Every half-move is on the panel, in the list and under it.
  const shown = await page.evaluate(() => document.querySelectorAll('#moves li span').length);
  assert.ok(shown >= 12, `${shown} half-moves listed`);
  assert.match(await page.locator('#last').innerText(), /^Quirval \((white|black)\) /);
  assert.deepEqual(await page.evaluate(() => window.__said), [], 'nothing said during automatic play');
  await page.getByRole('button', {name: 'End'}).click();
  await expectEnded(page);
  assert.deepEqual(
      await page.evaluate(() => window.__said),
      ['The game has ended. Resume takes it up again; New game starts another.']);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the buttons of the panel do what the canvas buttons do, Escape ends the game from the field', async () => {
  const {context, page} = await openPage();
  await load(page);
  await typeMove(page, 'e4');
  await page.getByRole('button', {name: 'New game as black'}).click();
  await expectFrame(page, [...E2E4, 'black', 'turn']);
  assert.equal(await said(page), 'A new game. You play black. Quirval (white) played pawn e2 to e4.');
  await page.getByRole('button', {name: 'New game as white'}).click();
  await expectFrame(page, [...E2E4, 'black', 'turn', 'white']);
  await page.getByRole('button', {name: 'End'}).click();
  await expectEnded(page);
  assert.equal(await page.evaluate(() => window.__canvasHash()), await nativeHash([...E2E4, 'black', 'turn', 'white']));
  // Once ended, a game button is refused; the board read after it leaves no refusal on the panel.
  await page.getByRole('button', {name: 'New game as white'}).click();
  assert.equal(await page.locator('#reason').innerText(), 'The game has ended: resume it or start a new one first.');
  await page.getByRole('button', {name: 'Read the board'}).click();
  await page.waitForFunction(() => document.getElementById('said').textContent.startsWith('Rank 8'));
  assert.equal(await page.locator('#reason').innerText(), '');
  await page.getByRole('button', {name: 'New game', exact: true}).click();
  await page.waitForFunction(() => document.body.dataset.state === 'playing');
  await page.locator('#move').focus();
  await page.keyboard.press('Escape');
  await expectEnded(page);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the move list and the PGN, copied and downloaded, are quirval-cli\'s for the same moves', async () => {
  const {context, page} = await openPage({permissions: ['clipboard-read', 'clipboard-write'], acceptDownloads: true});
  await load(page);
  for (const move of ['e4', 'Nf3', 'Bc4', 'O-O', 'Ne5']) await typeMove(page, move);
  const moves = (await storedGame(page)).moves.match(/.{4}/g);
  assert.equal(moves.length, 10);
  const withoutDate = (pgn) => pgn.replace(/^\[Date "[^"]*"\]\n/m, '');
  const expectPgn = async (white, black) => {
    const cliPgn =
        (await run(cli, ['pgn', ...moves.slice(0, expectPgn.plies), '--white', white, '--black', black])).stdout;
    await page.getByRole('button', {name: 'Copy PGN'}).click();
    await page.waitForFunction(() => document.getElementById('reason').textContent.includes('clipboard'));
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.match(copied, /^\[Date "\d{4}\.\d\d\.\d\d"\]$/m);
    assert.equal(withoutDate(copied), withoutDate(cliPgn));
    const [download] =
        await Promise.all([page.waitForEvent('download'), page.getByRole('button', {name: 'Download PGN'}).click()]);
    assert.match(download.suggestedFilename(), /^quirval-\d{4}-\d\d-\d\d\.pgn$/);
    // What the panel says is the download's, no longer the copy's.
    assert.equal(
        await page.locator('#reason').innerText(),
        `The PGN of the game is downloaded as ${download.suggestedFilename()}.`);
    const {readFile} = await import('node:fs/promises');
    assert.equal(await readFile(await download.path(), 'utf8'), copied);
    return cliPgn;
  };
  expectPgn.plies = 10;
  const cliPgn = await expectPgn('player', 'quirval');
  // The list is the PGN's movetext, numbered as players write it.
  const listed = (await listedMoves(page)).map((row, k) => `${k + 1}. ${row}`).join(' ');
  assert.equal(listed, cliPgn.split('\n\n')[1].replace(/\s+\*\s*$/, '').replace(/\n/g, ' '));

  // The person's side, then automatic play: Player for white, Quirval for black.
  await page.getByRole('button', {name: 'Automatic play'}).click();
  await page.waitForFunction(() => document.querySelectorAll('#moves li span').length >= 12);
  await page.getByRole('button', {name: 'End'}).click();
  await expectEnded(page);
  moves.splice(0, moves.length, ...(await storedGame(page)).moves.match(/.{4}/g));
  expectPgn.plies = moves.length;
  await expectPgn('player', 'quirval');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a reload mid-game takes the game up: the same board, the same next answer; Resume after Escape', async () => {
  const {context, page} = await openPage();
  await load(page);
  await typeMove(page, 'e4');
  await typeMove(page, 'Nf3');
  const steps = [...E2E4, 'g1', 'f3', 'turn'];
  await expectFrame(page, steps);
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'playing' && document.body.dataset.firstFrameMs);
  await expectFrame(page, steps);
  assert.deepEqual(await listedMoves(page), ['e4 e5', 'Nf3 Nc6']);
  assert.equal(
      await said(page),
      'The game is taken up where it was left. You play white. Quirval (black) played knight b8 to c6. ' +
          'Your move, as white.');
  assert.equal(await page.title(), 'Your move — Quirval');
  assert.equal(await page.locator('#last').innerText(), 'Quirval (black) played knight b8 to c6.');
  await typeMove(page, 'Bc4');
  const further = [...steps, 'f1', 'c4', 'turn'];
  await expectFrame(page, further);

  // Escape ends the program; Resume, and a click on the board, take the game up as it stood.
  await page.keyboard.press('Escape');
  await expectEnded(page);
  await page.getByRole('button', {name: 'Resume'}).click();
  await page.waitForFunction(() => document.body.dataset.state === 'playing');
  await expectFrame(page, further);
  await play(page, ['exit']);
  await expectEnded(page);
  await page.locator('#game').click();
  await page.waitForFunction(() => document.body.dataset.state === 'playing');
  await expectFrame(page, further);
  await typeMove(page, 'O-O');
  await expectFrame(page, [...further, 'e1', 'g1', 'turn']);

  // A game as black keeps its board turned over a reload.
  await page.getByRole('button', {name: 'New game as black'}).click();
  await expectFrame(page, [...E2E4, 'black', 'turn']);
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'playing' && document.body.dataset.firstFrameMs);
  await expectFrame(page, [...E2E4, 'black', 'turn']);
  // The door counts the side the mode gives the person as the person's, moved or not.
  assert.deepEqual(await storedGame(page), {moves: 'e2e4', mode: 1, flipped: true, people: [false, true]});
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a reload before any move: the page takes its own stored empty game back, with no note', async () => {
  const {context, page} = await openPage();
  await load(page);
  await page.waitForFunction((key) => window.localStorage.getItem(key) !== null, STORE);
  assert.deepEqual(await storedGame(page), {moves: '', mode: 0, flipped: false, people: [true, false]});
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'playing' && document.body.dataset.firstFrameMs);
  await expectFrame(page, []);
  assert.equal(await page.locator('#note').innerText(), '');
  await typeMove(page, 'e4');
  await expectFrame(page, E2E4);
  assert.equal(await page.locator('#note').innerText(), '');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a damaged or hostile stored record is refused whole: a new game, said once, quietly', async () => {
  const record = (fields) =>
      JSON.stringify({moves: 'e2e4e7e5', mode: 0, flipped: false, people: [true, false], ...fields});
  const cases = [
    ['not JSON', '{"moves": "e2e4'],
    ['not an object', '"e2e4e7e5"'],
    ['a move that is not legal', record({moves: 'e2e4e7e5e1e3'})],
    ['half a move', record({moves: 'e2e4e7'})],
    ['a move after the mate', record({moves: 'f2f3e7e5g2g4d8h4a2a3'})],
    ['a mode that does not exist', record({mode: 3})],
    ['the orientation as text', record({flipped: 'yes'})],
    ['a field too many', record({extra: 1})],
    ['a record far too long', record({moves: 'g1f3f3g1'.repeat(5000)})],
  ];
  const {context, page} = await openPage();
  await load(page);
  for (const [what, text] of cases) {
    await page.evaluate(([key, value]) => window.localStorage.setItem(key, value), [STORE, text]);
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state === 'playing' && document.body.dataset.firstFrameMs);
    await expectFrame(page, []);
    assert.match(
        await page.locator('#note').innerText(), /could not be read, so it was set aside: a new game has begun\./,
        what);
    assert.deepEqual(await storedGame(page), {moves: '', mode: 0, flipped: false, people: [true, false]}, what);
  }
  assert.deepEqual(page.errors, []);
  await context.close();

  // Storage refused (private mode, a full quota): play goes on, and the page says so once.
  const refused = await openPage();
  await refused.context.addInitScript(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException('refused', 'QuotaExceededError');
    };
  });
  await load(refused.page);
  await typeMove(refused.page, 'e4');
  await expectFrame(refused.page, E2E4);
  assert.match(await refused.page.locator('#note').innerText(), /^This browser does not let the page keep the game/);
  assert.deepEqual(refused.page.errors, []);
  await refused.context.close();
});

test('axe-core finds nothing at desktop and phone size, during play and after the end', async () => {
  for (const [name, open] of [
           ['desktop', () => openPage({viewport: {width: 1350, height: 940}})],
           ['phone', () => openPhone(412, 823, 1.75)]]) {
    const {context, page} = await open();
    await load(page);
    await typeMove(page, 'f3');
    await expectNoAxeViolations(page, `at ${name} size during play`);
    await page.locator('#help summary').click();
    await expectNoAxeViolations(page, `at ${name} size with the help open`);
    await typeMove(page, 'g4');
    await expectNoAxeViolations(page, `at ${name} size after the mate`);
    await page.getByRole('button', {name: 'End'}).click();
    await expectEnded(page);
    await expectNoAxeViolations(page, `at ${name} size after the program has ended`);
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

test('no layout shift at 1350x940, 412x823 and 375x667, from the first paint through play', async () => {
  const watchShifts = () => {
    window.__shift = 0;
    new PerformanceObserver((entries) => {
      for (const entry of entries.getEntries())
        if (!entry.hadRecentInput) window.__shift += entry.value;
    }).observe({type: 'layout-shift', buffered: true});
  };
  for (const [name, open] of [
           ['1350x940', () => openPage({viewport: {width: 1350, height: 940}})],
           ['412x823', () => openPhone(412, 823, 1.75)],
           ['375x667', () => openPhone(375, 667, 2)]]) {
    const {context, page} = await open();
    await context.addInitScript(watchShifts);
    await load(page);
    await typeMove(page, 'e4');
    await typeMove(page, 'Nf3');
    // Automatic play changes the panel with no input at all.
    const before = await frameCount(page);
    await play(page, ['auto']);
    await page.waitForFunction((n) => window.__frames.length >= n + 12, before);
    await page.keyboard.press('Escape');
    await expectEnded(page);
    const shift = await page.evaluate(() => window.__shift);
    console.log(`cumulative layout shift at ${name}: ${shift.toFixed(4)}`);
    assert.ok(shift <= 0.02, `cumulative layout shift ${shift} at ${name}`);
    await context.close();
  }
});

test(
    '40 keys flooded during automatic play, then Escape: the Escape is never dropped and ends play at once',
    async () => {
      const {context, page} = await openPage();
      await load(page);
      await play(page, ['auto']);
      await page.waitForFunction(() => window.__frames.length >= 3);
      // The pictures put so far when the Escape reaches the page, counted in the page itself, so that the
      // count does not depend on how long the test's own calls take.
      await page.evaluate(() => window.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') window.__framesAtEscape = window.__frames.length;
      }, true));
      for (let k = 0; k < 40; k++) await page.keyboard.press('a');
      await page.keyboard.press('Escape');
      await expectEnded(page);
      // Automatic play reads one key a turn, but an Escape anywhere in the queue ends it at the next turn;
      // read in turn behind the 31 ordinary keys kept before it, it would take some 31 more moves.
      const pictures = await page.evaluate(() => window.__frames.length - window.__framesAtEscape);
      console.log(`automatic play ended ${pictures} pictures after the flood's Escape`);
      assert.ok(pictures <= 3, `the Escape waited behind the keys before it (${pictures} pictures)`);
      assert.deepEqual(page.errors, []);
      await context.close();
    });

// The look-back board's last picture, once it has one.
async function lookFrame(page) { return page.evaluate(() => window.__lookFrames.at(-1)); }

test('looking back: a move chosen in the list shows the position after it on a board of its own', async () => {
  const {context, page} = await openPage();
  await load(page);
  // 1. e4 e5 2. Nf3 Nc6: typed, the computer answering from its book.
  await typeMove(page, 'e4');
  await typeMove(page, 'Nf3');
  await page.waitForFunction(() => document.querySelectorAll('#moves span').length === 4);
  const steps = ['e2', 'e4', 'turn', 'g1', 'f3', 'turn'];
  await expectFrame(page, steps);
  const game = await page.evaluate(() => window.__canvasHash());
  const gameFrames = await frameCount(page);

  // A click on 1. e4: the board after it, the window's own picture of that position, and its words.
  await page.locator('#moves span').first().click();
  const board = page.locator('#look-board');
  await board.waitFor({state: 'visible'});
  assert.equal(await lookFrame(page), await nativeHash(steps.slice(0, 2), true), 'the board after 1. e4');
  assert.equal(await said(page), 'After 1. e4: You (white) played pawn e2 to e4.');
  assert.equal(await page.locator('#look-move').innerText(), 'After 1. e4: You (white) played pawn e2 to e4.');
  assert.equal(
      await board.getAttribute('aria-label'),
      'The board looked back on, after 1. e4. Rank 8: black rook a8, black knight b8, black bishop c8, ' +
          'black queen d8, black king e8, black bishop f8, black knight g8, black rook h8. Rank 7: black pawn a7, ' +
          'black pawn b7, black pawn c7, black pawn d7, black pawn e7, black pawn f7, black pawn g7, black pawn h7. ' +
          'Rank 6: empty. Rank 5: empty. Rank 4: white pawn e4. Rank 3: empty. Rank 2: white pawn a2, white pawn b2, ' +
          'white pawn c2, white pawn d2, white pawn f2, white pawn g2, white pawn h2. Rank 1: white rook a1, ' +
          'white knight b1, white bishop c1, white queen d1, white king e1, white bishop f1, white knight g1, ' +
          'white rook h1.');
  assert.equal(await page.locator('#moves [aria-current="true"]').innerText(), 'e4');
  // Over the game's board, at its place and scale: the look-back board's top left is the canvas's.
  const [look, live] = [await board.boundingBox(), await page.locator('#game').boundingBox()];
  assert.deepEqual([look.x, look.y], [live.x, live.y]);
  assert.ok(Math.abs(look.width / live.width - 352 / 568) < 1e-6, `${look.width} of ${live.width}`);

  // The keys of the focused list: End, Home, the arrows; each position the window's own.
  const keys = [
    ['End', 4, 'After 2... Nc6: Quirval (black) played knight b8 to c6.', steps],
    ['Home', 1, 'After 1. e4: You (white) played pawn e2 to e4.', steps.slice(0, 2)],
    ['ArrowRight', 2, 'After 1... e5: Quirval (black) played pawn e7 to e5.', steps.slice(0, 3)],
    ['ArrowDown', 3, 'After 2. Nf3: You (white) played knight g1 to f3.', steps.slice(0, 5)],
    ['ArrowLeft', 2, 'After 1... e5: Quirval (black) played pawn e7 to e5.', steps.slice(0, 3)],
  ];
  await page.locator('#moves').focus();
  for (const [key, ply, sentence, position] of keys) {
    await page.keyboard.press(key);
    assert.equal(await said(page), sentence, key);
    assert.equal(await lookFrame(page), await nativeHash(position, true), `the board after ${key}`);
    assert.equal(await page.locator('#moves span').nth(ply - 1).getAttribute('aria-current'), 'true', key);
  }
  // The game's canvas kept its picture and drew nothing meanwhile; no key reached the game.
  assert.equal(await page.evaluate(() => window.__canvasHash()), game);
  assert.equal(await frameCount(page), gameFrames);
  await expectNoAxeViolations(page, 'while looking back');

  // Back to the game: the game's board shows again, focus back on the list.
  await page.getByRole('button', {name: 'Back to the game'}).click();
  await board.waitFor({state: 'hidden'});
  assert.equal(await said(page), 'Back to the game.');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'moves');
  assert.ok(await page.locator('#last').isVisible());
  assert.equal(await page.locator('#moves .looked').count(), 0);
  // And the game plays on as before.
  await typeMove(page, 'Bb5');
  await expectFrame(page, [...steps, 'f1', 'b5', 'turn']);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('Why?: the computer\'s reason and the count of the person\'s move, in the panel and the live region', async () => {
  const {context, page} = await openPage();
  await load(page);
  await typeMove(page, 'e4');
  const why = page.getByRole('button', {name: 'Why?'});
  // The last move, the computer's book answer.
  await why.click();
  const text = page.locator('#why-text');
  await text.waitFor({state: 'visible'});
  assert.match(await text.innerText(), /^Quirval chose e5 from its opening book, line \d+, /);
  assert.match(await text.innerText(), /\nNext by score:\n {2}\S+ -?\d/);
  assert.match(await said(page), /^Quirval chose e5 from its opening book, .*\. Next by score: /);
  assert.equal(await why.getAttribute('aria-expanded'), 'true');
  await expectNoAxeViolations(page, 'with the reason shown');
  // Asked again: folded away.
  await why.click();
  await text.waitFor({state: 'hidden'});
  // The person's own move, looked back on: how Quirval's count saw it beside its choice.
  await page.locator('#moves span').first().click();
  await why.click();
  await text.waitFor({state: 'visible'});
  assert.match(await text.innerText(), /^Your e4 scored -?\d+ by Quirval's count/);
  assert.match(await said(page), /^Your e4 scored -?\d+ by Quirval's count/);
  // Another half-move chosen: the reason shown was the other move's, and goes.
  await page.locator('#moves').focus();
  await page.keyboard.press('ArrowRight');
  assert.ok(await text.isHidden());
  // The next move of the game folds a reason of the last one away.
  await page.getByRole('button', {name: 'Back to the game'}).click();
  await why.click();
  await text.waitFor({state: 'visible'});
  await typeMove(page, 'Nf3');
  assert.ok(await text.isHidden());
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('openLookBack: a kept game from a FEN, with its title and list, and closeLookBack', async () => {
  const {context, page} = await openPage();
  await load(page);
  // The page's own modules, given a door of a second program: as the games list calls them.
  const seen = await page.evaluate(async () => {
    const {openDoor} = await import('./door.js');
    const {openLookBack, closeLookBack} = await import('./look_back.js');
    const program = await createQuirval({canvas: document.createElement('canvas')});
    const kept = {door: openDoor(program), shown: null, look: null};
    const game = {fen: '4k3/8/8/8/8/8/4P3/4K3 b - - 0 9', moves: 'e8d7e2e4d7d6', title: 'A kept game'};
    const refused = openLookBack(kept, {fen: '', moves: 'e2e5', title: 'Broken'});
    const opened = openLookBack(kept, game);
    const shown = {
      refused,
      opened,
      title: document.getElementById('look-title').innerText,
      rows: [...document.querySelectorAll('#look-moves li')].map((row) => row.innerText.trim()),
      start: document.getElementById('look-moves').start,
      said: document.getElementById('said').textContent,
      listVisible: document.getElementById('look-moves').checkVisibility(),
      gameListVisible: document.getElementById('moves').checkVisibility(),
    };
    openLookBack(kept, game, 2);
    shown.second = document.getElementById('said').textContent;
    closeLookBack(kept);
    shown.closed = [document.getElementById('look-board').hidden, document.getElementById('moves').checkVisibility()];
    return shown;
  });
  assert.deepEqual(seen, {
    refused: 'Half-move 1: "e2e5" is not legal here.',
    opened: '',
    title: 'A kept game',
    rows: ['… Kd7', 'e4 Kd6'],
    start: 9,
    said: 'After 10... Kd6: Black played king d7 to d6.',
    listVisible: true,
    gameListVisible: false,
    second: 'After 10. e4: White played pawn e2 to e4.',
    closed: [true, true],
  });
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the whole download, the program and the page, stays within 70 KB gzip', async () => {
  const {readFileSync} = await import('node:fs');
  const {gzipSync} = await import('node:zlib');
  const {join} = await import('node:path');
  let total = 0;
  const files = downloadedFiles(webDir);
  for (const file of ['quirval.wasm', 'quirval.js', 'main.js', 'quirval.css']) assert.ok(files.includes(file), file);
  for (const file of files) {
    total += gzipSync(readFileSync(join(webDir, file)), {level: 9}).length;
  }
  console.log(`download: ${total} bytes gzip`);
  assert.ok(total <= 70 * 1024, `the download is ${total} bytes gzip`);
});
