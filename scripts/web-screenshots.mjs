// Takes the install dialog's screenshots of the built page (make web-screenshots): a game of a few
// moves at a desktop's size (screenshot-wide.png) and a phone's (screenshot-narrow.png), the sizes
// the manifest gives. The moves are clicks on the canvas, as a player makes them.
//   node scripts/web-screenshots.mjs BUILD_WEB_DIR OUT_DIR
import {join} from 'node:path';

import {launchBrowser, servePage} from './web_page.mjs';

const [webDir, outDir] = process.argv.slice(2);
if (!webDir || !outDir) {
  console.error('usage: node scripts/web-screenshots.mjs BUILD_WEB_DIR OUT_DIR');
  process.exit(2);
}

const WIDTH = 568;
const HEIGHT = 426;
const MOVES = ['e2e4', 'g1f3', 'f1c4', 'b1c3', 'd2d3'];
const SHOTS = [
  {file: 'screenshot-wide.png', viewport: {width: 1280, height: 800}, deviceScaleFactor: 1},
  {
    file: 'screenshot-narrow.png',
    viewport: {width: 390, height: 844},
    deviceScaleFactor: 2,
    isMobile: true,
    hasTouch: true
  },
];
// Once a move's last frame has been this long on the canvas, the computer has answered.
const SETTLED_MS = 1000;
const WAIT_MS = 60000;

// Counts the frames the program puts on the canvas, and when the last one came.
function countFrames() {
  window.__frameCount = 0;
  window.__lastFrameAt = 0;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(...args) {
    put.apply(this, args);
    window.__frameCount++;
    window.__lastFrameAt = performance.now();
  };
}

// The middle of a square, white at the bottom, on the page.
async function squarePoint(page, square) {
  const box = await page.locator('#game').boundingBox();
  const x = 24 + 40 * (square.charCodeAt(0) - 97) + 20, y = 24 + 40 * (56 - square.charCodeAt(1)) + 20;
  return [box.x + ((x + 0.5) * box.width) / WIDTH, box.y + ((y + 0.5) * box.height) / HEIGHT];
}

// Clicks (or taps) a square and waits for the picture to show it.
async function press(page, square, touch) {
  const before = await page.evaluate(() => window.__frameCount);
  const [x, y] = await squarePoint(page, square);
  if (touch)
    await page.touchscreen.tap(x, y);
  else
    await page.mouse.click(x, y);
  await page.waitForFunction((n) => window.__frameCount > n, before);
}

const server = await servePage(webDir);
const browser = await launchBrowser();
try {
  for (const {file, ...options} of SHOTS) {
    const context = await browser.newContext(options);
    await context.addInitScript(countFrames);
    const page = await context.newPage();
    page.setDefaultTimeout(WAIT_MS);
    await page.goto(server.url);
    await page.waitForFunction(() => document.body.dataset.state === 'playing' && window.__frameCount > 0);
    for (const move of MOVES) {
      await press(page, move.slice(0, 2), options.hasTouch);
      await press(page, move.slice(2), options.hasTouch);
      await page.waitForFunction(
          (quiet) => performance.now() - window.__lastFrameAt > quiet, SETTLED_MS, {polling: 100});
    }
    await page.screenshot({path: join(outDir, file)});
    console.log(
        `${join(outDir, file)}: ${options.viewport.width}x${options.viewport.height} at ${options.deviceScaleFactor}x`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.stop();
}
