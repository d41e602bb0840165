// SPDX-License-Identifier: GPL-3.0-or-later
// The page animating against a bare Qt window in the same headless Chromium: the main
// thread's busy share over a measured stretch, in alternating pairs, and the median ratio.
// On "phone", both at a phone's viewport (412 x 915 CSS pixels at 2.625, touch), where the
// page fits the program in through Qt's scale factor.
// Usage: node bench/web/cpu.mjs PAGE_SITE BARE_SITE [PAIRS [SECONDS [phone]]]   (web_cpu.sh runs it)
import { setTimeout as sleep } from 'node:timers/promises';

import { openAnimating, openSites } from './sites.mjs';

const [pageSite, bareSite] = process.argv.slice(2, 4);
const pairs = Number(process.argv[4] ?? 9);
const seconds = Number(process.argv[5] ?? 5);
const phone = process.argv[6] === 'phone';
const { browser, pageUrl, bareUrl, close } = await openSites(pageSite, bareSite);

// Per cent of one core the page's main thread works while it animates.
async function busy(url, start) {
  const page = await openAnimating(browser, url, { phone, start });
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const taskSeconds = async () => (await session.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const before = await taskSeconds();
  const started = Date.now();
  await sleep(seconds * 1000);
  const share = (100 * (await taskSeconds() - before)) / ((Date.now() - started) / 1000);
  await page.close();
  return share;
}

const ratios = [];
for (let pair = 1; pair <= pairs; ++pair) {
  const program = await busy(pageUrl, true);
  const bare = await busy(bareUrl, false);
  ratios.push(program / bare);
  console.log(`pair ${pair}: page ${program.toFixed(1)} %, bare window ${bare.toFixed(1)} %, ratio ${(program / bare).toFixed(2)}`);
}
ratios.sort((a, b) => a - b);
const at = (q) => ratios[Math.floor(q * (ratios.length - 1) + 0.5)];
console.log(`median ratio page / bare window: ${at(0.5).toFixed(2)} (quartiles ${at(0.25).toFixed(2)}, ${at(0.75).toFixed(2)})`);
await close();
