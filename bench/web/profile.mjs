// SPDX-License-Identifier: GPL-3.0-or-later
// Where the page's main thread spends its time while it animates, against the bare Qt
// window's, by function: Chromium's sampling profiler over a measured stretch, each site
// built with its functions' names. Prints, for each, the functions by their own samples
// and by their samples with what they call.
// Usage: node bench/web/profile.mjs PAGE_SITE BARE_SITE [SECONDS [phone]]   (web_profile.sh runs it)
import { setTimeout as sleep } from 'node:timers/promises';

import { openAnimating, openSites } from './sites.mjs';

const [pageSite, bareSite] = process.argv.slice(2, 4);
const seconds = Number(process.argv[4] ?? 6);
const phone = process.argv[5] === 'phone';
const { browser, pageUrl, bareUrl, close } = await openSites(pageSite, bareSite);

async function profile(url, start) {
  const page = await openAnimating(browser, url, { phone, start });
  const session = await page.createCDPSession();
  await session.send('Profiler.enable');
  await session.send('Profiler.setSamplingInterval', { interval: 200 });
  await session.send('Profiler.start');
  await sleep(seconds * 1000);
  const { profile: samples } = await session.send('Profiler.stop');
  await page.close();

  const nodes = new Map(samples.nodes.map((node) => [node.id, node]));
  const parents = new Map();
  for (const node of samples.nodes) for (const child of node.children ?? []) parents.set(child, node.id);
  const name = (id) => nodes.get(id).callFrame.functionName || '(anonymous)';
  const own = new Map();
  const within = new Map();
  let busy = 0;
  for (const id of samples.samples) {
    if (['(idle)', '(program)', '(root)'].includes(name(id))) continue;
    ++busy;
    own.set(name(id), (own.get(name(id)) ?? 0) + 1);
    const seen = new Set();
    for (let at = id; at !== undefined; at = parents.get(at)) seen.add(name(at));
    for (const caller of seen) within.set(caller, (within.get(caller) ?? 0) + 1);
  }
  return { busy, own, within };
}

const top = (counts, busy, count) => [...counts].sort((a, b) => b[1] - a[1]).slice(0, count)
  .map(([name, samples]) => `${String(samples).padStart(7)} ${(100 * samples / busy).toFixed(1).padStart(5)} %  ${name.slice(0, 100)}`)
  .join('\n');
for (const [label, url, start] of [['page', pageUrl, true], ['bare window', bareUrl, false]]) {
  const { busy, own, within } = await profile(url, start);
  console.log(`== ${label}: ${busy} busy samples in ${seconds} s`);
  console.log(`-- by own samples\n${top(own, busy, 25)}`);
  console.log(`-- with what they call\n${top(within, busy, 40)}`);
}
await close();
