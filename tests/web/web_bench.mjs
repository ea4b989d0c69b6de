// The web build's figures (make bench-web): the analysis per turn of quirval-cli bench built for the
// web and run under node, side by side with the native one (runs alternate, so that a change in the
// machine's load falls on both); the download's size; the time from navigation to the first frame on
// the screen in headless Chromium.
// The web quirval-cli is one module instance whose main runs the bench again and again: V8 first runs
// a .wasm in quick baseline code and optimises what is hot while it runs, and the corpus takes only
// milliseconds, so its first passes are warm-up, not counted. In the page the analysis is optimised
// code after the first turns.
//   node tests/web/web_bench.mjs NATIVE_CLI WEB_CLI_JS BUILD_WEB_DIR [RUNS]
import {execFile} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {join, resolve} from 'node:path';
import {promisify} from 'node:util';
import {gzipSync} from 'node:zlib';

import {downloadedFiles, launchBrowser, servePage} from '../../scripts/web_page.mjs';

const [nativeCli, webCli, webDir, runsText = '7'] = process.argv.slice(2);
const runs = Number(runsText);
if (!nativeCli || !webCli || !webDir || !Number.isInteger(runs) || runs < 1) {
  console.error('usage: node tests/web/web_bench.mjs NATIVE_CLI WEB_CLI_JS BUILD_WEB_DIR [RUNS]');
  process.exit(2);
}
const run = promisify(execFile);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

function parseBench(stdout) {
  const field = (name) => {
    const found = stdout.match(new RegExp(`^${name}: (\\S+)`, 'm'));
    if (!found) throw new Error(`bench printed no ${name}: ${stdout}`);
    return found[1];
  };
  return {
    positions: field('positions'),
    candidates: field('candidates'),
    hash: field('hash'),
    median: Number(field('median')),
    p99: Number(field('p99')),
    worst: Number(field('worst')),
    perSecond: Number(field('positions per second'))
  };
}

const createQuirvalCli = createRequire(import.meta.url)(resolve(webCli));
let printed = [];
// The .wasm handed over as bytes: left to itself, the module would fetch() a file path under node 20.
const webModule = await createQuirvalCli({
  wasmBinary: readFileSync(webCli.replace(/\.js$/, '.wasm')),
  print: (line) => printed.push(line),
  printErr: (line) => printed.push(line),
});
function webBench() {
  printed = [];
  const status = webModule.callMain(['bench']);
  if (status !== 0) throw new Error(`the web bench ended with status ${status}: ${printed.join('\n')}`);
  return parseBench(printed.join('\n'));
}
const warmUpPasses = 3;
for (let i = 0; i < warmUpPasses; i++) webBench();

const native = [];
const web = [];
for (let i = 0; i < runs; i++) {
  native.push(parseBench((await run(nativeCli, ['bench'])).stdout));
  web.push(webBench());
}
for (const [name, results] of [['native', native], ['web', web]]) {
  const first = results[0];
  const mid = (field) => median(results.map((r) => r[field])).toFixed(4);
  console.log(
      `${name.padEnd(6)} positions ${first.positions}  candidates ${first.candidates}  hash ${first.hash}  ` +
      `median ${mid('median')} ms  p99 ${mid('p99')} ms  worst ${mid('worst')} ms  ` +
      `${median(results.map((r) => r.perSecond))} positions/s`);
}
const fingerprints = new Set([...native, ...web].map((r) => `${r.positions} ${r.candidates} ${r.hash}`));
// Run by run, so that each ratio compares two runs made one after the other.
const ratios = native.map((n, i) => web[i].median / n.median);
console.log(
    `analysis per turn, web / native (median of ${runs} paired runs after ${warmUpPasses} warm-up ` +
    `passes): ${median(ratios).toFixed(2)} (runs ${Math.min(...ratios).toFixed(2)} to ` +
    `${Math.max(...ratios).toFixed(2)}; target 1.30 or less)`);
const wholeRatios = native.map((n, i) => n.perSecond / web[i].perSecond);
console.log(`whole corpus, web / native: ${median(wholeRatios).toFixed(2)}`);

let total = 0;
for (const file of downloadedFiles(webDir)) {
  const bytes = readFileSync(join(webDir, file));
  const gzip = gzipSync(bytes, {level: 9}).length;
  total += gzip;
  console.log(`${file.padEnd(13)} ${bytes.length} bytes, ${gzip} gzip`);
}
console.log(`download, the program and the page gzip: ${total} bytes (target 71680 or less)`);

// The first frame: a new browser context each time, so nothing is cached and no service worker helps.
const server = await servePage(webDir);
const browser = await launchBrowser();
const firstFrames = [];
for (let i = 0; i < runs; i++) {
  const context = await browser.newContext({serviceWorkers: 'block'});
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => document.body.dataset.firstFrameMs, null, {timeout: 60000});
  firstFrames.push(Number(await page.evaluate(() => document.body.dataset.firstFrameMs)));
  await context.close();
}
await browser.close();
await server.stop();
console.log(
    `first frame after navigation: median ${median(firstFrames).toFixed(1)} ms, ` +
    `min ${Math.min(...firstFrames).toFixed(1)} ms over ${runs} loads (target 150 or less)`);

if (fingerprints.size !== 1) {
  console.error(`the fingerprints differ: ${[...fingerprints].join(' / ')}`);
  process.exit(1);
}
