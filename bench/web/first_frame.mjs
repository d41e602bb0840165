// SPDX-License-Identifier: GPL-3.0-or-later
// Time to the page's first frame against the bare Qt window's (the same page, the bare
// module), in alternating pairs, each visit in a fresh browser context, in headless
// Chromium; and the page's second visit in the same context (its service worker and
// caches warm) against its first. The marks say where the time goes, in ms from the
// navigation: the module downloaded, started (qtloader's runtime up, main about to run)
// and the first frame drawn.
// Usage: node bench/web/first_frame.mjs PAGE_SITE BARE_SITE [PAIRS]   (web_first_frame.sh runs it)

import { openSites } from './sites.mjs';

const [pageSite, bareSite] = process.argv.slice(2, 4);
const pairs = Number(process.argv[4] ?? 7);

const { browser, pageUrl, bareUrl, close } = await openSites(pageSite, bareSite);

// One visit: the marks, once the first frame is drawn. The page is left open when asked,
// so that its service worker can finish caching the site.
async function visit(context, url, { keep = false } = {}) {
  const page = await context.newPage();
  await page.setViewport({ width: 1100, height: 700 });
  await page.goto(url);
  const marks = await (await page.waitForFunction(() => {
    const [frame] = performance.getEntriesByName('kantenroller-first-frame');
    if (!frame) return null;
    const [started] = performance.getEntriesByName('kantenroller-started');
    const wasm = performance.getEntriesByType('resource').find((entry) => entry.name.endsWith('.wasm'));
    return { downloaded: wasm?.responseEnd, started: started?.startTime, frame: frame.startTime };
  }, { timeout: 60000, polling: 50 })).jsonValue();
  if (keep) await page.evaluate(() => navigator.serviceWorker?.ready.then(() => true));
  await page.close();
  return marks;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const show = (marks) => ['downloaded', 'started', 'frame']
  .map((mark) => `${mark} ${marks[mark] === undefined ? '-' : Math.round(marks[mark])}`).join(', ');

const runs = { first: [], second: [], bare: [] };
for (let pair = 1; pair <= pairs; ++pair) {
  const pageContext = await browser.createBrowserContext();
  const first = await visit(pageContext, pageUrl, { keep: true });
  const second = await visit(pageContext, pageUrl);
  await pageContext.close();
  const bareContext = await browser.createBrowserContext();
  const bare = await visit(bareContext, bareUrl);
  await bareContext.close();
  runs.first.push(first);
  runs.second.push(second);
  runs.bare.push(bare);
  console.log(`pair ${pair}: page ${show(first)}; again ${show(second)}; bare window ${show(bare)}`);
}
const frames = (list) => list.map((marks) => marks.frame);
console.log(`median first frame: page ${Math.round(median(frames(runs.first)))} ms, `
  + `bare window ${Math.round(median(frames(runs.bare)))} ms, page again ${Math.round(median(frames(runs.second)))} ms`);
console.log(`median ratio page / bare window: ${median(runs.first.map((marks, i) => marks.frame / runs.bare[i].frame)).toFixed(2)}; `
  + `second visit / first: ${median(runs.second.map((marks, i) => marks.frame / runs.first[i].frame)).toFixed(2)}`);
await close();
