// Lighthouse against the built page (make audit-web): Lighthouse 12 with its desktop and mobile
// presets for performance, accessibility, best practices and SEO, and Lighthouse 11 for the PWA
// category, which 12 no longer has. Each run has a Chromium of its own with an empty profile. Prints
// the scores and every audit that holds one back, writes the HTML reports to REPORT_DIR, and fails
// when a score is under its target.
//   node scripts/audit-web.mjs BUILD_WEB_DIR REPORT_DIR      (AUDIT_RUNS=3 takes each run's median)
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import lighthouse11 from 'lighthouse11';
import {spawn} from 'node:child_process';
import {once} from 'node:events';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {chromiumFlags, chromiumPath, servePage} from './web_page.mjs';

const [webDir, reportDir] = process.argv.slice(2);
if (!webDir || !reportDir) {
  console.error('usage: node scripts/audit-web.mjs BUILD_WEB_DIR REPORT_DIR');
  process.exit(2);
}
const runs = Number(process.env.AUDIT_RUNS ?? 1);
if (!Number.isInteger(runs) || runs < 1 || runs > 9) {
  console.error(`audit-web: AUDIT_RUNS is a whole number from 1 to 9, not "${process.env.AUDIT_RUNS}"`);
  process.exit(2);
}

const PAGE_CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
const TARGETS = {
  performance: 95,
  accessibility: 100,
  'best-practices': 100,
  seo: 100,
  pwa: 100
};
const AUDITS = [
  {name: 'desktop', run: lighthouse, config: desktopConfig, categories: PAGE_CATEGORIES},
  {name: 'mobile', run: lighthouse, config: undefined, categories: PAGE_CATEGORIES},
  {name: 'pwa', run: lighthouse11, config: undefined, categories: ['pwa']},
];
const METRICS = [
  'first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift', 'speed-index'
];

// Starts Chromium with remote debugging on a free port; resolves once it says which.
async function startChromium(profile) {
  const browser = spawn(
      chromiumPath(), [...chromiumFlags(profile), '--remote-debugging-port=0', 'about:blank'],
      {stdio: ['ignore', 'ignore', 'pipe']});
  let output = '';
  for await (const chunk of browser.stderr) {
    output += chunk;
    const found = output.match(/DevTools listening on ws:\/\/127\.0\.0\.1:(\d+)\//);
    if (found) {
      browser.stderr.resume();
      return {browser, port: Number(found[1])};
    }
  }
  throw new Error(`chromium ended before it listened: ${output.slice(-2000)}`);
}

// One Lighthouse run in a fresh Chromium: its result (lhr) and HTML report.
async function audit(url, {run, config, categories}) {
  const profile = mkdtempSync(join(tmpdir(), 'quirval-audit-'));
  const {browser, port} = await startChromium(profile);
  try {
    const result = await run(url, {port, output: 'html', logLevel: 'error', onlyCategories: categories}, config);
    if (!result) throw new Error('Lighthouse returned nothing');
    if (result.lhr.runtimeError) throw new Error(`Lighthouse: ${result.lhr.runtimeError.message}`);
    return result;
  } finally {
    browser.kill();
    await once(browser, 'exit');
    rmSync(profile, {recursive: true, force: true});
  }
}

// The middle of the runs by the sum of their scores (the first of the two middles for an even count).
function median(results) {
  const total = (result) =>
      Object.values(result.lhr.categories).reduce((sum, category) => sum + (category.score ?? 0), 0);
  return [...results].sort((a, b) => total(a) - total(b))[Math.floor((results.length - 1) / 2)];
}

// Lines naming each scored audit of the category that is not passed, in Lighthouse's own words.
function shortfalls(lhr, category) {
  const lines = [];
  for (const ref of category.auditRefs) {
    const result = lhr.audits[ref.id];
    if (ref.weight === 0 || (result.score === null && result.scoreDisplayMode !== 'error') || result.score >= 1)
      continue;
    const detail = [result.displayValue, result.explanation, result.errorMessage].filter(Boolean).join('; ');
    lines.push(`    ${ref.id}: ${result.title}${detail ? ` (${detail})` : ''}`);
  }
  return lines;
}

const server = await servePage(webDir);
let failed = false;
try {
  mkdirSync(reportDir, {recursive: true});
  for (const entry of AUDITS) {
    const results = [];
    for (let i = 0; i < runs; i++) results.push(await audit(server.url, entry));
    const {lhr, report} = median(results);
    const file = join(reportDir, `lighthouse-${entry.name}.html`);
    writeFileSync(file, report);
    console.log(`${entry.name}: Lighthouse ${lhr.lighthouseVersion}, ${
        lhr.environment.hostUserAgent.match(/Chrome\/[\d.]+/)?.[0]}, ${file}`);
    for (const id of entry.categories) {
      const category = lhr.categories[id];
      const score = Math.round((category.score ?? 0) * 100);
      const all = results.length > 1 ?
          ` (runs: ${results.map((r) => Math.round((r.lhr.categories[id].score ?? 0) * 100)).join(', ')})` :
          '';
      const below = score < TARGETS[id];
      failed ||= below;
      console.log(`  ${category.title.padEnd(16)} ${String(score).padStart(3)}  target ${TARGETS[id]}${
          below ? '  BELOW' : ''}${all}`);
      for (const line of shortfalls(lhr, category)) console.log(line);
    }
    if (entry.categories.includes('performance'))
      console.log(
          `  metrics: ${METRICS.map((id) => `${lhr.audits[id].title} ${lhr.audits[id].displayValue}`).join(', ')}`);
  }
} finally {
  await server.stop();
}
console.log(failed ? 'audit-web: below target' : 'audit-web: every score at its target');
process.exit(failed ? 1 : 0);
