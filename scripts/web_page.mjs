// What the page's scripts and browser tests share (make audit-web, make web-screenshots, make bench-web,
// tests/web/): the built page served on the loopback address by web/serve.mjs, and Debian's Chromium
// found on the PATH, started by playwright-core or by hand.
import {spawn} from 'node:child_process';
import {once} from 'node:events';
import {accessSync, constants, readFileSync} from 'node:fs';
import {delimiter, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const serveScript = fileURLToPath(new URL('../web/serve.mjs', import.meta.url));

// Serves webDir on a free port; resolves to its address and a stop() that waits for the server to end.
export async function servePage(webDir) {
  const server = spawn(process.execPath, [serveScript, webDir, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  let output = '';
  for await (const chunk of server.stdout) {
    output += chunk;
    const found = output.match(/http:\/\/127\.0\.0\.1:\d+\//);
    if (found) {
      server.stdout.resume();
      return {
        url: found[0],
        async stop() {
          if (server.exitCode !== null) return;
          server.kill();
          await once(server, 'exit');
        },
      };
    }
  }
  throw new Error(`the server ended without an address: ${output}`);
}

// The files a visit downloads before the first frame: the page, and the scripts, the style sheet and
// the program's .wasm that it names (its icons and manifest come after).
export function downloadedFiles(webDir) {
  const page = readFileSync(join(webDir, 'index.html'), 'utf8');
  const named = [...page.matchAll(
      /<script\b[^>]*\bsrc="([^"]+)"|<link rel="(?:stylesheet|preload|modulepreload)"[^>]*\bhref="([^"]+)"/g)];
  return ['index.html', ...named.map((found) => found[1] ?? found[2])];
}

// The chromium (or chromium-browser) found first on the PATH, or QUIRVAL_CHROMIUM when set.
export function chromiumPath() {
  if (process.env.QUIRVAL_CHROMIUM) return process.env.QUIRVAL_CHROMIUM;
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      try {
        accessSync(join(folder, name), constants.X_OK);
        return join(folder, name);
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error('no chromium on the PATH (Debian: apt-get install chromium), nor QUIRVAL_CHROMIUM');
}

// Debian's Chromium driven by playwright-core, headless (playwright starts it without the sandbox).
export async function launchBrowser() {
  const {chromium} = await import('playwright-core');
  return chromium.launch({executablePath: chromiumPath()});
}

// Headless and quiet: no first-run dialog, no connections of its own to the network. The sandbox is
// turned off only for root, where Chromium does not start with it.
export function chromiumFlags(userDataDir) {
  const flags = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${userDataDir}`
  ];
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  return flags;
}
