// SPDX-License-Identifier: GPL-3.0-or-later
// Time to the page's first frame against the bare Qt window's (the same page, the bare
// module), in alternating pairs, each visit in a fresh browser context, in headless
// Chromium, in Firefox or in WebKitGTK; and the page's second visit in the same context
// (its service worker and caches warm, after 5 s of the first with the animation
// running) against its first.
// The marks say where the time goes, in ms from the navigation: the module downloaded,
// compiled, started (qtloader's runtime up, main about to run) and the first frame
// drawn. Both sites are served as README says a server should: the module's type,
// compressed copies. In Chromium, where asked ("fast4g"), every visit goes through a
// phone's network as Chromium's developer tools emulate one (Fast 4G: 9 Mbit/s down,
// 165 ms latency) instead of the local server's.
// Usage: node bench/web/first_frame.mjs PAGE_SITE BARE_SITE [PAIRS [chromium|firefox|webkit [fast4g]]]
//   (web_first_frame.sh runs it)

import { setTimeout as sleep } from 'node:timers/promises';

import { chromiumNetworks, launchWebKit } from '../../tests/web/engines.mjs';
import { openSites, startStop } from './sites.mjs';

const [pageSite, bareSite] = process.argv.slice(2, 4);
const pairs = Number(process.argv[4] ?? 7);
const engine = process.argv[5] ?? 'chromium';
const networkName = process.argv[6];
const network = { fast4g: chromiumNetworks['Fast 4G'] }[networkName];
if (networkName && (!network || engine !== 'chromium')) throw new Error(`no network "${networkName}" in ${engine}`);

const { browser, display, pageUrl, bareUrl, close } = await openSites(pageSite, bareSite, engine);

// The marks, in the page, once the first frame is drawn; null before.
function readMarks() {
  const [frame] = performance.getEntriesByName('kantenroller-first-frame');
  if (!frame) return null;
  const [started] = performance.getEntriesByName('kantenroller-started');
  const [compiled] = performance.getEntriesByName('kantenroller-compiled');
  const wasm = performance.getEntriesByType('resource').find((entry) => entry.name.endsWith('.wasm'));
  return { downloaded: wasm?.responseEnd, compiled: compiled?.startTime, streamed: compiled && compiled.detail === 'compileStreaming',
    started: started?.startTime, frame: frame.startTime };
}

// One visit: the marks, once the first frame is drawn. Where asked, the page is used a
// while, as a visitor would: its service worker finishes caching the site, and the
// animation runs, so that the browser compiles the busy code to its best and keeps it.
async function visit(context, url, { use = false } = {}) {
  const page = await context.newPage();
  await page.setViewport({ width: 1100, height: 700 });
  if (network) await page.emulateNetworkConditions(network);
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
  const marks = await (await page.waitForFunction(readMarks, { timeout: 60000, polling: 50 })).jsonValue();
  if (use) {
    await page.evaluate(() => navigator.serviceWorker?.ready.then(() => true));
    const box = await page.$eval('#qtcanvas', (canvas) => canvas.getBoundingClientRect().toJSON());
    await page.mouse.click(box.x + startStop.x, box.y + startStop.y);
    await sleep(5000);
  }
  await page.close();
  return marks;
}

// The same through WebKitGTK's WebDriver, which runs nothing before the page's own
// scripts: no compile mark there.
async function visitWebKit(driver, url, { use = false } = {}) {
  await driver.get('about:blank');
  await driver.get(url);
  let marks = null;
  for (const deadline = Date.now() + 60000; !marks && Date.now() < deadline; await sleep(50))
    marks = await driver.executeScript(`return (${readMarks})()`);
  if (!marks) throw new Error('no first frame within 60 s');
  if (use) {
    await driver.executeScript('return navigator.serviceWorker?.ready.then(() => true)');
    const box = await driver.executeScript('return document.getElementById("qtcanvas").getBoundingClientRect().toJSON()');
    await driver.actions({ async: true }).move({ x: Math.round(box.x + startStop.x), y: Math.round(box.y + startStop.y) })
      .press().release().perform();
    await sleep(5000);
  }
  return marks;
}

// A fresh browser context to visit in: WebKitGTK's a fresh browser of its own.
async function freshContext() {
  if (engine === 'webkit') {
    const session = await launchWebKit(display, 1);
    await session.driver.manage().window().setRect({ width: 1100, height: 800 });
    return { version: `WebKitGTK/${session.version}`, visit: (url, options) => visitWebKit(session.driver, url, options),
      close: () => session.close() };
  }
  const context = await browser.createBrowserContext();
  return { version: await browser.version(), visit: (url, options) => visit(context, url, options),
    close: () => context.close() };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const show = (marks) => ['downloaded', 'compiled', 'started', 'frame']
  .map((mark) => `${mark} ${marks[mark] == null ? '-' : Math.round(marks[mark])}`).join(', ')
  + (marks.streamed === false ? ' (not streamed)' : '');

const runs = { first: [], second: [], bare: [] };
for (let pair = 1; pair <= pairs; ++pair) {
  const pageContext = await freshContext();
  if (pair === 1) console.log(`in ${pageContext.version}${network ? `, through ${networkName}` : ''}`);
  const first = await pageContext.visit(pageUrl, { use: true });
  const second = await pageContext.visit(pageUrl);
  await pageContext.close();
  const bareContext = await freshContext();
  const bare = await bareContext.visit(bareUrl);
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
