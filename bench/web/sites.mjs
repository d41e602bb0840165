// SPDX-License-Identifier: GPL-3.0-or-later
// The page's site and the bare window's, each served from its folder on a free local port,
// and the browser the page's benchmarks run them in.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

import { launchChromium, launchFirefox, startXserver } from '../../tests/web/engines.mjs';

// Where "Simulation" is in the program's window.
export const startStop = { x: 720 + 56, y: 497 + 28 };

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// As README says a server should: the types a browser needs to stream the module and run
// the service worker, and a file's compressed copy where the site has one and the browser
// takes it.
function serve(site) {
  const server = http.createServer((request, response) => {
    const file = path.join(site, new URL(request.url, 'http://localhost').pathname.replace(/\/$/, '/index.html'));
    if (!file.startsWith(site) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' };
    const accepted = (request.headers['accept-encoding'] ?? '').split(/\s*,\s*/);
    const encoding = [['br', '.br'], ['gzip', '.gz']]
      .find(([name, suffix]) => accepted.includes(name) && fs.existsSync(file + suffix));
    if (encoding) headers['Content-Encoding'] = encoding[0];
    response.writeHead(200, headers);
    fs.createReadStream(encoding ? file + encoding[1] : file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Both sites served and the browser started: headless Chromium, or Firefox where asked;
// for WebKitGTK, whose WebDriver starts a fresh browser for each session, an X server to
// start them on (display). close() ends them all.
export async function openSites(pageSite, bareSite, engine = 'chromium') {
  const servers = await Promise.all([pageSite, bareSite].map((folder) => serve(path.resolve(folder))));
  const [pageUrl, bareUrl] = servers.map((server) => `http://127.0.0.1:${server.address().port}/`);
  const launch = {
    chromium: launchChromium,
    firefox: launchFirefox,
    webkit: async () => {
      const x = await startXserver();
      return { display: x.display, close: async () => x.stop() };
    },
  }[engine];
  const { browser, display, close: end } = await launch();
  const close = async () => {
    await end();
    for (const server of servers) server.close();
  };
  return { browser, display, pageUrl, bareUrl, close };
}

// Opens url in a new page at the desktop's viewport or a phone's (412 x 915 CSS pixels at
// 2.625, touch), waits for the program, starts its animation where asked (by tap on the
// phone) and lets it run a second.
export async function openAnimating(browser, url, { phone = false, start = true } = {}) {
  const page = await browser.newPage();
  await page.setViewport(phone
    ? { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true }
    : { width: 1100, height: 700 });
  await page.goto(url);
  await sleep(4000);
  if (start) {
    // Where the button is in the layout shown: its element for screen readers lies over
    // it; a bare window has none, and its button where the window's own layout has it.
    const box = await page.$eval('#qtcanvas', (canvas, own) => {
      const button = [...document.querySelectorAll('#accessible button')]
        .find((element) => element.textContent === 'Simulation');
      if (button) {
        const rect = button.getBoundingClientRect();
        return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
      }
      const rect = canvas.getBoundingClientRect();
      const factor = Number(canvas.dataset.scaleFactor ?? 1);
      return { x: rect.x + own.x * factor, y: rect.y + own.y * factor };
    }, startStop);
    const { x, y } = box;
    await (phone ? page.touchscreen.tap(x, y) : page.mouse.click(x, y));
  }
  await sleep(1000);
  return page;
}
