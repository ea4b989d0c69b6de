// The built page's files for installing it: the manifest's icons and screenshots exist at the sizes
// it gives (read from the PNGs themselves), within what browsers take; the favicon is an ICO of PNGs;
// the service worker keeps every icon and favicon for offline use (at its install or when first fetched).
//   node tests/web/install_files_test.mjs BUILD_WEB_DIR
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';
import {inflateSync} from 'node:zlib';

const webDir = process.argv[2];
if (!webDir) {
  console.error('usage: node tests/web/install_files_test.mjs BUILD_WEB_DIR');
  process.exit(2);
}
const manifest = JSON.parse(readFileSync(join(webDir, 'manifest.webmanifest'), 'utf8'));

// The width, height and RGBA rows of a PNG, checked chunk by chunk; rows only for 8-bit RGBA.
function readPng(bytes, name) {
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], `${name} is a PNG`);
  let at = 8;
  let header = null;
  const data = [];
  while (at < bytes.length) {
    assert.ok(at + 12 <= bytes.length, `${name}: a whole chunk at ${at}`);
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('ascii', at + 4, at + 8);
    const chunk = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') header = chunk;
    if (type === 'IDAT') data.push(chunk);
    at += 12 + length;
    if (type === 'IEND') break;
  }
  assert.equal(at, bytes.length, `${name} ends with its IEND chunk`);
  assert.ok(header, `${name} has a header`);
  const width = header.readUInt32BE(0), height = header.readUInt32BE(4);
  const rgba = header[8] === 8 && header[9] === 6 && header[12] === 0;
  return {width, height, rgba, raw: rgba ? inflateSync(Buffer.concat(data)) : null};
}

function sizesOf(entry) {
  const found = /^(\d+)x(\d+)$/.exec(entry.sizes);
  assert.ok(found, `${entry.src}: sizes "${entry.sizes}" is WIDTHxHEIGHT`);
  return [Number(found[1]), Number(found[2])];
}

test('the manifest names the app and its start', () => {
  for (const key of ['id', 'name', 'short_name', 'start_url', 'display', 'background_color', 'theme_color'])
    assert.equal(typeof manifest[key], 'string', `the manifest has ${key}`);
  assert.ok(
      !/^[a-z]+:/i.test(manifest.id) && !manifest.start_url.startsWith('/'), 'relative, for any host and sub-path');
});

test('every icon is the PNG the manifest says, with a 512 px one for each purpose', () => {
  for (const icon of manifest.icons) {
    const png = readPng(readFileSync(join(webDir, icon.src)), icon.src);
    assert.equal(icon.type, 'image/png');
    assert.deepEqual([png.width, png.height], sizesOf(icon), `${icon.src} is the size the manifest gives`);
  }
  for (const purpose of ['any', 'maskable'])
    assert.ok(
        manifest.icons.some((icon) => icon.purpose === purpose && icon.sizes === '512x512'),
        `a 512 px ${purpose} icon`);
});

test('a maskable icon bleeds to its edges: every pixel opaque', () => {
  for (const icon of manifest.icons.filter((entry) => entry.purpose === 'maskable')) {
    const png = readPng(readFileSync(join(webDir, icon.src)), icon.src);
    assert.ok(png.rgba, `${icon.src} is 8-bit RGBA`);
    const stride = png.width * 4 + 1;
    let transparent = 0;
    for (let y = 0; y < png.height; y++) {
      assert.equal(png.raw[y * stride], 0, `${icon.src}: row ${y} is unfiltered, as app_icon writes it`);
      for (let x = 0; x < png.width; x++) transparent += png.raw[y * stride + 1 + x * 4 + 3] !== 255;
    }
    assert.equal(transparent, 0, `${icon.src} has no transparent pixel`);
  }
});

test('the screenshots are the size the manifest gives, one wide and one narrow, as install dialogs take them', () => {
  const forms = new Set();
  for (const shot of manifest.screenshots) {
    const png = readPng(readFileSync(join(webDir, shot.src)), shot.src);
    const [width, height] = sizesOf(shot);
    assert.deepEqual([png.width, png.height], [width, height], `${shot.src} is the size the manifest gives`);
    assert.ok(Math.min(width, height) >= 320 && Math.max(width, height) <= 3840, `${shot.src}: sides from 320 to 3840`);
    assert.ok(
        Math.max(width, height) <= 2.3 * Math.min(width, height), `${shot.src}: no longer than 2.3 times its width`);
    assert.equal(shot.form_factor, width > height ? 'wide' : 'narrow', `${shot.src}: its form factor`);
    assert.ok(shot.label, `${shot.src} has a label`);
    forms.add(shot.form_factor);
  }
  assert.deepEqual([...forms].sort(), ['narrow', 'wide']);
});

test('favicon.ico holds PNGs of 16, 32 and 48 px', () => {
  const ico = readFileSync(join(webDir, 'favicon.ico'));
  assert.equal(ico.readUInt16LE(0), 0, 'reserved');
  assert.equal(ico.readUInt16LE(2), 1, 'an icon');
  const count = ico.readUInt16LE(4);
  const sides = [];
  let next = 6 + 16 * count;
  for (let k = 0; k < count; k++) {
    const entry = 6 + 16 * k;
    const side = ico[entry] || 256;
    assert.equal(ico[entry + 1] || 256, side, 'square');
    const bytes = ico.readUInt32LE(entry + 8), offset = ico.readUInt32LE(entry + 12);
    assert.equal(offset, next, `picture ${k} follows the one before`);
    const png = readPng(ico.subarray(offset, offset + bytes), `picture ${k} of favicon.ico`);
    assert.deepEqual([png.width, png.height], [side, side], `picture ${k} is as large as its entry says`);
    sides.push(side);
    next = offset + bytes;
  }
  assert.equal(next, ico.length, 'nothing after the last picture');
  assert.deepEqual(sides, [16, 32, 48]);
});

test('the service worker keeps the icons and the favicon', () => {
  const worker = readFileSync(join(webDir, 'sw.js'), 'utf8');
  for (const file of [...manifest.icons.map((icon) => icon.src), 'favicon.ico', 'manifest.webmanifest'])
    assert.ok(worker.includes(`'${file}'`), `sw.js keeps ${file}`);
});

test('every module a script imports ships beside it, preloaded by the page and kept by the service worker', () => {
  const worker = readFileSync(join(webDir, 'sw.js'), 'utf8');
  const page = readFileSync(join(webDir, 'index.html'), 'utf8');
  const seen = new Set();
  const follow = (script) => {
    if (seen.has(script)) return;
    seen.add(script);
    assert.ok(worker.includes(`'${script}'`), `sw.js keeps ${script}`);
    const source = readFileSync(join(webDir, script), 'utf8');
    for (const [, imported] of source.matchAll(/^import\b[^'"]*['"]\.\/([^'"]+)['"]/gm)) {
      assert.ok(page.includes(`<link rel="modulepreload" href="${imported}">`), `index.html preloads ${imported}`);
      follow(imported);
    }
  };
  follow('main.js');
  assert.ok(seen.size > 1, `main.js imports its modules: ${[...seen]}`);
});
