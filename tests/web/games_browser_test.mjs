// The page's Games in Chromium: a game kept through New game, listed and downloaded as quirval-cli
// writes it; pasted PGN listed, refused with its half-move, and taken up, the computer's next move
// then think's; a share link's round trip and a refused link; two tabs keeping both their games; a
// browser that refuses to keep games; axe-core on the open dialog.
//   node tests/web/games_browser_test.mjs BUILD_WEB_DIR QUIRVAL_CLI
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {readFile} from 'node:fs/promises';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';

import {launchBrowser, servePage} from '../../scripts/web_page.mjs';

const [webDir, cli] = process.argv.slice(2);
if (!webDir || !cli) {
  console.error('usage: node tests/web/games_browser_test.mjs BUILD_WEB_DIR QUIRVAL_CLI');
  process.exit(2);
}
const WAIT_MS = Number(process.env.QUIRVAL_WEB_WAIT_MS ?? 90000);
const run = promisify(execFile);

let server;
let browser;

before(async () => {
  server = await servePage(webDir);
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

async function newTab(context, hash = '') {
  const page = await context.newPage();
  page.setDefaultTimeout(WAIT_MS);
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(server.url + hash);
  await page.waitForFunction(() => document.body.dataset.state === 'playing' && document.body.dataset.firstFrameMs);
  return page;
}

async function openContext(options = {}) {
  return browser.newContext({viewport: {width: 1280, height: 900}, ...options});
}

// The game in play as the page stores it (quirval.game): its moves.
const storedMoves = (page) =>
    page.evaluate(() => JSON.parse(localStorage.getItem('quirval.game') ?? '{"moves":""}').moves);

// The half-moves of the tab's game, as its list shows them.
const listedPlies = (page) => page.locator('#moves li span').count();

// Waits until the tab's game has plies half-moves and waits for the person; its moves, as the game kept
// for the next visit (written by the tab that played last).
async function waitForPlies(page, plies) {
  await page.waitForFunction(
      (n) => document.querySelectorAll('#moves li span').length === n &&
          document.getElementById('status').textContent.startsWith('You play'),
      plies);
  return storedMoves(page);
}

// Types move and waits for the computer's answer.
async function playAndWait(page, move) {
  await page.bringToFront();
  const plies = await listedPlies(page);
  await page.locator('#move').fill(move);
  await page.locator('#move').press('Enter');
  return waitForPlies(page, plies + 2);
}

const think = async (moves) => (await run(cli, ['think', ...(moves.match(/.{4}/g) ?? [])])).stdout.trim();
const cliPgn = async (moves, white, black) =>
    (await run(cli, ['pgn', ...moves.match(/.{4}/g), '--white', white, '--black', black])).stdout;
// think and pgn of quirval-cli on a PGN handed in on standard input (a game set up from a FEN).
const cliOnPgn = (args, pgn) => new Promise((resolve, reject) => {
  const child = execFile(cli, [...args, '--pgn', '-'], (error, stdout) => (error ? reject(error) : resolve(stdout)));
  child.stdin.end(pgn);
});
const withoutDate = (pgn) => pgn.replace(/^\[Date "[^"]*"\]\n/m, '');

async function openGames(page) {
  await page.getByRole('button', {name: 'Games', exact: true}).click();
  await page.waitForFunction(() => document.getElementById('games').open);
}

// The items of a list, each its text in one line.
const itemsOf = async (page, list) =>
    (await page.locator(list + ' li').allInnerTexts()).map((text) => text.replace(/\s+/g, ' ').trim());
const keptItems = (page) => itemsOf(page, '#kept');

const axeScript = fileURLToPath(new URL('../../node_modules/axe-core/axe.min.js', import.meta.url));
async function expectNoAxeViolations(page, when) {
  await page.addScriptTag({path: axeScript});
  const violations = await page.evaluate(
      async () => (await window.axe.run(document))
                      .violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  assert.deepEqual(violations, [], `axe-core ${when}`);
}

test('a game kept through New game is listed, downloads as quirval-cli writes it, and is deleted', async () => {
  const context = await openContext({acceptDownloads: true});
  const page = await newTab(context);
  await playAndWait(page, 'e4');
  const first = await playAndWait(page, 'Nf3');
  await page.getByRole('button', {name: 'New game as black'}).click();
  const second = await waitForPlies(page, 1);
  await openGames(page);
  const items = await keptItems(page);
  assert.equal(items.length, 2, items.join('\n'));
  assert.match(
      items[0], /^Quirval – You \d{4}-\d\d-\d\d · unfinished · 1 move · in play here Look through Download$/);
  assert.match(items[1], /^You – Quirval \d{4}-\d\d-\d\d · unfinished · 2 moves Look through Download Delete$/);
  assert.equal(await page.locator('#kept li').nth(0).getByRole('button', {name: 'Delete'}).count(), 0);

  const [download] = await Promise.all(
      [page.waitForEvent('download'), page.locator('#kept li').nth(1).getByRole('button', {name: 'Download'}).click()]);
  assert.match(download.suggestedFilename(), /^quirval-\d{4}-\d\d-\d\d\.pgn$/);
  const firstPgn = await readFile(await download.path(), 'utf8');
  assert.equal(withoutDate(firstPgn), withoutDate(await cliPgn(first, 'player', 'quirval')));

  const [all] =
      await Promise.all([page.waitForEvent('download'), page.getByRole('button', {name: 'Download all'}).click()]);
  assert.equal(all.suggestedFilename(), 'quirval-games.pgn');
  const allDates = /^\[Date "[^"]*"\]\n/gm;
  assert.equal(
      (await readFile(await all.path(), 'utf8')).replace(allDates, ''),
      withoutDate(await cliPgn(second, 'quirval', 'player')) + withoutDate(firstPgn));
  await expectNoAxeViolations(page, 'with the Games dialog open');

  await page.getByRole('button', {name: 'Delete all'}).click();
  assert.deepEqual((await keptItems(page)).length, 1);
  assert.match(await page.locator('#kept-said').innerText(), /^1 kept games are deleted; the game in play stays\.$/);
  // Escape closes the dialog; the game goes on.
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('games').open);
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'playing');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a pasted PGN: its games listed, one refused at its half-move, one taken up and answered as think', async () => {
  const context = await openContext();
  const page = await newTab(context);
  await playAndWait(page, 'd4');
  await openGames(page);
  await page.locator('#bring-text')
      .fill(
          '[White "Ann"]\n[Black "Bob"]\n\n1. e4 e5 2. Nf3 Nc6 *\n\n' +
          '[White "Cy"]\n\n1. e4 d5 2. exd5 c6 3. dxc6 Qb6 4. cxb7 Qc6 5. bxa8=N *\n\n1. f3 e5 2. g4 Qh4# 0-1\n');
  await page.getByRole('button', {name: 'Read', exact: true}).click();
  // The import program is loaded on the first text.
  await page.waitForFunction(() => / read/.test(document.getElementById('brought-said').textContent));
  assert.equal(await page.locator('#brought-said').innerText(), '3 games read: 1 refused.');
  const items = await itemsOf(page, '#brought');
  assert.match(items[0], /^Ann – Bob unfinished · 2 moves Look through Play on as white Play on as black$/);
  assert.match(items[1], /^Cy – \? Refused: half-move 9, 5\. bxa8=N: [^.]+\.$/);
  assert.match(items[2], /^Game 3 0-1 · 2 moves Look through$/);

  // A .pgn file opened, and a FEN pasted: a position to look through or play on.
  await page.locator('#bring-file').setInputFiles({
    name: 'two.pgn',
    mimeType: 'application/x-chess-pgn',
    buffer: Buffer.from('1. d4 d5 *\n\n[White "Di"]\n\n1. c4 *\n')
  });
  await page.waitForFunction(() => document.getElementById('brought-said').textContent === '2 games read.');
  assert.deepEqual(
      (await itemsOf(page, '#brought')).map((text) => text.split(' Look')[0]),
      ['Game 1 unfinished · 1 move', 'Di – ? unfinished · 1 move']);
  await page.locator('#bring-text').fill('4k3/8/8/8/8/8/4P3/4K3 w - - 0 1');
  await page.getByRole('button', {name: 'Read', exact: true}).click();
  await page.waitForFunction(() => document.getElementById('brought-said').textContent === '1 game read.');
  assert.deepEqual(
      await itemsOf(page, '#brought'),
      ['Game 1 unfinished · 0 moves · from a set-up position Look through Play on as white Play on as black']);
  await page.locator('#bring-text').fill('4k3/8/8/8/8/8/4P3/4K4 w - - 0 1');
  await page.getByRole('button', {name: 'Read', exact: true}).click();
  await page.waitForFunction(
      () => document.getElementById('brought-said').textContent.startsWith('The text cannot be read: the FEN: '));
  await page.locator('#bring-text').fill('[White "Ann"]\n[Black "Bob"]\n\n1. e4 e5 2. Nf3 Nc6 *\n');
  await page.getByRole('button', {name: 'Read', exact: true}).click();
  await page.waitForFunction(() => document.getElementById('brought-said').textContent === '1 game read.');

  // Ann's game, the person black: the computer (white) is to move, and plays think's move.
  await page.locator('#brought li').nth(0).getByRole('button', {name: 'Play on as black'}).click();
  const taken = 'e2e4e7e5g1f3b8c6';
  const moves = await waitForPlies(page, 5);
  assert.equal(moves, taken + (await think(taken)));
  // The game played before is kept; the game taken up is kept as one of its own.
  await openGames(page);
  const kept = await keptItems(page);
  assert.equal(kept.length, 2, kept.join('\n'));
  assert.match(kept[0], /^Quirval – You .* · 3 moves · in play here/);
  assert.match(kept[1], /^You – Quirval .* · 1 move Look/);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a pasted game from a FEN: played on as think plays it, named by its FEN, taken up again and shared', async () => {
  const context = await openContext({permissions: ['clipboard-read', 'clipboard-write']});
  const page = await newTab(context);
  const fen = 'r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 3 12';
  const pgnOf = (san) => '[SetUp "1"]\n[FEN "' + fen + '"]\n\n' + san + ' *\n';
  const stored = () => page.evaluate(() => JSON.parse(localStorage.getItem('quirval.game')));
  // Waits for the game to have plies half-moves from its FEN and wait for the person; its record.
  const waitForRecord = async (plies) => {
    await page.waitForFunction(
        (n) => (JSON.parse(localStorage.getItem('quirval.game') ?? '{}').moves ?? '').length === 4 * n &&
            document.getElementById('status').textContent.startsWith('You play'),
        plies);
    return stored();
  };
  await openGames(page);
  await page.locator('#bring-text').fill(pgnOf('12... Nf6 13. Bc4'));
  await page.getByRole('button', {name: 'Read', exact: true}).click();
  await page.waitForFunction(() => document.getElementById('brought-said').textContent === '1 game read.');
  await page.getByRole('button', {name: 'Play on as white'}).click();

  // Black, the computer, answers as think does on the same FEN and moves, without the opening book.
  const taken = 'g8f6f1c4';
  let record = await waitForRecord(3);
  const answer = (await cliOnPgn(['think'], pgnOf('12... Nf6 13. Bc4'))).trim();
  assert.deepEqual(record, {moves: taken + answer, mode: 0, flipped: false, people: [true, false], fen});
  // The list numbered from the FEN, black's first move after '…'; the PGN as quirval-cli writes it.
  assert.equal(await page.locator('#moves').getAttribute('start'), '12');
  assert.match(await page.locator('#moves li').first().innerText(), /^…\s+Nf6$/);
  const answerSan = await page.locator('#moves li').nth(1).locator('span').nth(1).innerText();
  const position = pgnOf('12... Nf6 13. Bc4 ' + answerSan);
  const [download] =
      await Promise.all([page.waitForEvent('download'), page.getByRole('button', {name: 'Download PGN'}).click()]);
  const pgn = await readFile(await download.path(), 'utf8');
  assert.match(
      pgn, /\[SetUp "1"\]\n\[FEN "r1bqkbnr\/pppp1ppp\/2n5\/4p3\/4P3\/5N2\/PPPP1PPP\/RNBQKB1R b KQkq - 3 12"\]/);
  assert.match(pgn, /\n12\.\.\. Nf6 13\. Bc4 \S+ \*\n/);
  assert.equal(
      withoutDate(pgn), withoutDate(await cliOnPgn(['pgn', '--white', 'player', '--black', 'quirval'], position)));

  // A reload takes it up again from its FEN: the person's next move is answered as think answers it.
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'playing' && document.body.dataset.firstFrameMs);
  assert.deepEqual(await waitForRecord(3), record);
  const move = (await cliOnPgn(['legal'], position)).trim().split(/\s+/)[0];
  await page.locator('#move').fill(move);
  await page.locator('#move').press('Enter');
  const reply = (await cliOnPgn(['think', move], position)).trim();
  record = await waitForRecord(5);
  assert.deepEqual(record, {moves: taken + answer + move + reply, mode: 0, flipped: false, people: [true, false], fen});

  // Its link holds the FEN; opened, the game is listed from its set-up position to play on.
  await page.getByRole('button', {name: 'Copy link'}).click();
  await page.waitForFunction(() => document.getElementById('reason').textContent.includes('link'));
  const link = await page.evaluate(() => navigator.clipboard.readText());
  assert.ok(link.endsWith('&f=' + fen.replaceAll(' ', '_')), link);
  const shared = await newTab(context, link.slice(link.indexOf('#')));
  await shared.waitForFunction(() => document.getElementById('games').open);
  assert.match(
      (await itemsOf(shared, '#brought'))[0],
      /^The link's game unfinished · 3 moves · from a set-up position Look through Play on as white/);
  for (const tab of [page, shared]) assert.deepEqual(tab.errors, []);
  await context.close();
});

test('a share link round-trips the game; a link the rules refuse says why', async () => {
  const context = await openContext({permissions: ['clipboard-read', 'clipboard-write']});
  const page = await newTab(context);
  await playAndWait(page, 'e4');
  const moves = await playAndWait(page, 'Nf3');
  await page.getByRole('button', {name: 'Copy link'}).click();
  await page.waitForFunction(() => document.getElementById('reason').textContent.includes('link'));
  const link = await page.evaluate(() => navigator.clipboard.readText());
  assert.match(link, /#g=[A-Za-z0-9_-]{8}$/);

  const other = await browser.newContext({viewport: {width: 375, height: 667}, deviceScaleFactor: 2});
  const shared = await newTab(other, link.slice(link.indexOf('#')));
  await shared.waitForFunction(() => document.getElementById('games').open);
  assert.equal(
      await shared.locator('#brought-said').innerText(),
      'The link holds this game: look through it, or play on from it.');
  assert.match((await itemsOf(shared, '#brought'))[0], /^The link's game unfinished · 2 moves Look through Play on/);
  await expectNoAxeViolations(shared, 'on a phone with the link\'s game in the Games dialog');
  await shared.getByRole('button', {name: 'Play on as white'}).click();
  await shared.waitForFunction((m) => JSON.parse(localStorage.getItem('quirval.game') ?? '{}').moves === m, moves);
  assert.equal(await shared.evaluate(() => location.hash), '');

  // e2e5 is no move: the link is read, the rules refuse it at its first half-move.
  const refused = await newTab(other, '#g=Mk');
  await refused.waitForFunction(() => document.getElementById('games').open);
  assert.equal(await refused.locator('#brought-said').innerText(), 'The rules cannot hold the link\'s game.');
  assert.equal(
      (await itemsOf(refused, '#brought'))[0], 'The link\'s game Refused: half-move 1: "e2e5" is not legal here.');
  const damaged = await newTab(other, '#g=Mk.');
  await damaged.waitForFunction(() => document.getElementById('games').open);
  assert.match((await itemsOf(damaged, '#brought'))[0], /Refused: the link cannot be read: /);
  for (const tab of [page, shared, refused, damaged]) assert.deepEqual(tab.errors, []);
  await other.close();
  await context.close();
});

test('two tabs on the same kept game: neither loses its game, and each hears of the other', async () => {
  const context = await openContext();
  const first = await newTab(context);
  await playAndWait(first, 'e4');
  // The second tab takes up the same game, then each plays on differently.
  const second = await newTab(context);
  const common = await waitForPlies(second, 2);
  const firstMoves = await playAndWait(first, 'd4');
  const secondMoves = await playAndWait(second, 'Nf3');
  assert.ok(firstMoves.startsWith(common) && secondMoves.startsWith(common) && firstMoves !== secondMoves);
  await second.waitForFunction(() => document.getElementById('reason').textContent.includes('Another tab'));
  // Both games kept, waited for: the second tab's own write may come after the storage event's note.
  const keptMoves = () => Object.keys(localStorage)
                              .filter((key) => key.startsWith('quirval.kept.'))
                              .map((key) => JSON.parse(localStorage.getItem(key)).moves)
                              .sort();
  const expected = [firstMoves, secondMoves].sort();
  await first.waitForFunction((want) => JSON.stringify(Object.keys(localStorage)
                                                          .filter((key) => key.startsWith('quirval.kept.'))
                                                          .map((key) => JSON.parse(localStorage.getItem(key)).moves)
                                                          .sort()) === JSON.stringify(want),
                              expected, {timeout: 10000}).catch(() => {});
  assert.deepEqual(await first.evaluate(keptMoves), expected);
  // The first tab's open list shows the second's game as it changes.
  await openGames(first);
  await playAndWait(second, 'Bc4');
  await first.waitForFunction(
      () => [...document.querySelectorAll('#kept li')].some((li) => / 3 moves/.test(li.textContent)));
  assert.equal((await keptItems(first)).length, 2);
  await context.close();
});

test('a browser that keeps no more games: said once, and the game plays on', async () => {
  const context = await openContext();
  await context.addInitScript(() => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function(key, value) {
      if (key.startsWith('quirval.kept.')) throw new DOMException('full', 'QuotaExceededError');
      return setItem.call(this, key, value);
    };
  });
  const page = await newTab(context);
  await playAndWait(page, 'e4');
  await playAndWait(page, 'd4');
  assert.match(await page.locator('#note').innerText(), /^The browser keeps no more games: /);
  await openGames(page);
  assert.equal(await page.locator('#kept-none').isVisible(), true);
  assert.deepEqual(page.errors, []);
  await context.close();
});
