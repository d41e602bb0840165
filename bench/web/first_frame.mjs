// SPDX-License-Identifier: GPL-3.0-or-later
// Time to the page's first frame against the bare Qt window's (the same page, the bare
// module), in alternating pairs, each visit in a fresh browser context, in headless
// Chromium or in Firefox; and the page's second visit in the same context (its service worker and
// caches warm, after 5 s of the first with the animation running) against its first.
// The marks say where the time goes, in ms from the navigation: the module downloaded,
// compiled, started (qtloader's runtime up, main about to run) and the first frame
// drawn. Both sites are served as README says a server should: the module's type,
// compressed copies.
// Usage: node bench/web/first_frame.mjs PAGE_SITE BARE_SITE [PAIRS [firefox]]   (web_first_frame.sh runs it)

import { openSites } from './sites.mjs';

const [pageSite, bareSite] = process.argv.slice(2, 4);
const pairs = Number(process.argv[4] ?? 7);
const engine = process.argv[5] ?? 'chromium';

const { browser, pageUrl, bareUrl, close } = await openSites(pageSite, bareSite, engine);
console.log(`in ${await browser.version()}`);

// Where "Simulation" is in the program's window.
const startStop = { x: 720 + 56, y: 497 + 28 };

// One visit: the marks, once the first frame is drawn. Where asked, the page is used a
// while, as a visitor would: its service worker finishes caching the site, and the
// animation runs, so that the browser compiles the busy code to its best and keeps it.
async function visit(context, url, { use = false } = {}) {
  const page = await context.newPage();
  await page.setViewport({ width: 1100, height: 700 });
  // When the module is compiled, streamed or not: marked from here, the page has no say.
  await page.evaluateOnNewDocument(() => {
    for (const name of ['compileStreaming', 'compile']) {
      const compile = WebAssembly[name];
      WebAssembly[name] = (...args) => compile.apply(WebAssembly, args).then((module) => {
        performance.mark('kantenroller-compiled', { detail: name });
        return module;
      });
    }
  });
  await page.goto(url);
  const marks = await (await page.waitForFunction(() => {
    const [frame] = performance.getEntriesByName('kantenroller-first-frame');
    if (!frame) return null;
    const [started] = performance.getEntriesByName('kantenroller-started');
    const [compiled] = performance.getEntriesByName('kantenroller-compiled');
    const wasm = performance.getEntriesByType('resource').find((entry) => entry.name.endsWith('.wasm'));
    return { downloaded: wasm?.responseEnd, compiled: compiled?.startTime, streamed: compiled?.detail === 'compileStreaming',
      started: started?.startTime, frame: frame.startTime };
  }, { timeout: 60000, polling: 50 })).jsonValue();
  if (use) {
    await page.evaluate(() => navigator.serviceWorker?.ready.then(() => true));
    const box = await page.$eval('#qtcanvas', (canvas) => canvas.getBoundingClientRect().toJSON());
    await page.mouse.click(box.x + startStop.x, box.y + startStop.y);
    await new Promise((resolve) => setTimeout(resolve, 5000));
  }
  await page.close();
  return marks;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const show = (marks) => ['downloaded', 'compiled', 'started', 'frame']
  .map((mark) => `${mark} ${marks[mark] === undefined ? '-' : Math.round(marks[mark])}`).join(', ')
  + (marks.streamed ? '' : ' (not streamed)');

const runs = { first: [], second: [], bare: [] };
for (let pair = 1; pair <= pairs; ++pair) {
  const pageContext = await browser.createBrowserContext();
  const first = await visit(pageContext, pageUrl, { use: true });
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
