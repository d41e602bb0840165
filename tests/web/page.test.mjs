// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page in the engines of Chrome, Firefox and Safari (Chromium, Firefox ESR,
// WebKitGTK; tests/web/engines.mjs starts them): its pictures against those the Linux
// build draws, pixel for pixel, and what a user does with it by mouse, keyboard and touch.
// One table of checks, run in each engine in turn. scripts/web.sh runs it;
// KANTENROLLER_SITE names the site's folder and KANTENROLLER_FRAME_HASHES the Linux
// build's frame_hashes; KANTENROLLER_BROWSERS picks engines ("chromium firefox webkit").
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

import { engines } from './engines.mjs';

const site = process.env.KANTENROLLER_SITE;
const frameHashes = process.env.KANTENROLLER_FRAME_HASHES;

// The window's parts in the canvas, in CSS pixels, as the layout file places them.
const area = { width: 1006, height: 497 };
const panel = 497;
const at = {
  size: { x: 72 + 24, y: panel + 28 },
  corners: { x: 256 + 24, y: panel + 28 },
  offset: { x: 440 + 24, y: panel + 28 },
  startStop: { x: 720 + 56, y: panel + 28 },
  reset: { x: 848 + 56, y: panel + 28 },
};
const defaults = { size: 70, corners: 4, offset: 50 };
// Every pixel is compared, the letters "M" and "F" too: the page's Qt carries its own
// copy of the font that Debian's fontconfig picks, and hints it as Debian does by default
// (PictureTextHinting). A desktop with other fonts or hinting draws other letters; the
// picture is otherwise the same.

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves the site as any static web server would.
function serve() {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const file = path.join(site, decodeURIComponent(url.pathname).replace(/\/$/, '/index.html'));
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// What the Linux build draws: hash -> ticks since the reset, for ticks 0 .. count.
const references = new Map();
function reference({ size, corners, offset }, ratio, count) {
  const key = `${size} ${corners} ${offset} ${ratio} ${count}`;
  if (!references.has(key)) {
    const lines = execFileSync(frameHashes, [size, corners, offset, ratio, count].map(String),
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim().split('\n');
    references.set(key, new Map(lines.map((line) => {
      const [ticks, hash] = line.split(' ');
      return [hash, Number(ticks)];
    })));
  }
  return references.get(key);
}

let server;
let origin;

before(async () => {
  assert.ok(site && frameHashes, 'KANTENROLLER_SITE and KANTENROLLER_FRAME_HASHES must be set');
  server = await serve();
  origin = `http://127.0.0.1:${server.address().port}`;
});

after(() => server?.close());

for (const engine of engines) {
  describe(engine.name, () => {
    let browser;
    const pages = [];

    before(async () => {
      browser = await engine.start();
      console.log(`${engine.name}: ${browser.version}`);
    });

    after(async () => {
      for (const page of pages) await page.close().catch(() => {});
      await browser?.close();
    });

    // Says what this engine cannot be asked, where a check would have asked it.
    function cannot(t, what) {
      const reason = engine.cannot[what];
      if (reason) t.diagnostic(`${engine.name} cannot be asked this: ${reason}`);
      return Boolean(reason);
    }

    // The drawing area's device pixels, hashed as frame_hashes hashes them.
    async function pictureHash(page) {
      const png = await page.picture(area.width, area.height);
      const rgb = Buffer.alloc(png.width * png.height * 3);
      for (let i = 0, j = 0; i < png.data.length; i += 4, j += 3) png.data.copy(rgb, j, i, i + 3);
      return crypto.createHash('sha256').update(rgb).digest('hex');
    }

    async function click(page, where) {
      const box = await page.canvasBox();
      await page.click(box.x + where.x, box.y + where.y);
    }

    async function tap(page, where) {
      const box = await page.canvasBox();
      await page.tap(box.x + where.x, box.y + where.y);
    }

    async function type(page, where, text) {
      await click(page, where);
      await page.typeOver(text);
    }

    // Opens the page and waits until its first frame is the one the Linux build draws.
    async function open({ ratio = 1, touch = false, url = origin, phone = false } = {}) {
      const page = await browser.open(phone
        ? { width: 412, height: 915, ratio, touch: true, phone: true }
        : { width: 1100, height: 700, ratio, touch, phone: false });
      pages.push(page);
      const started = Date.now();
      await page.goto(`${url}/`);
      await waitForTicks(page, defaults, ratio, 0);
      return { page, firstFrame: Date.now() - started };
    }

    async function close(page) {
      pages.splice(pages.indexOf(page), 1);
      await page.close();
    }

    // Waits until the picture is one of the Linux build's for these parameters after 0 ..
    // most ticks; returns how many ticks that picture shows.
    async function waitForTicks(page, parameters, ratio, most, seconds = 30) {
      const known = reference(parameters, ratio, most);
      const deadline = Date.now() + seconds * 1000;
      let hash;
      while (Date.now() < deadline) {
        hash = await pictureHash(page);
        if (known.has(hash)) return known.get(hash);
        await sleep(100);
      }
      assert.fail(`the picture is none of the Linux build's (last ${hash})`);
    }

    test('the first frame and the reset frame are the Linux build\'s', async () => {
      const { page, firstFrame } = await open();
      console.log(`${engine.name}: first frame ${firstFrame} ms after the page was asked for`);
      assert.equal(await page.title(), 'Kantenroller');
      await click(page, at.reset);
      assert.equal(await waitForTicks(page, defaults, 1, 0), 0);
      await close(page);
    });

    test('typed parameters draw the Linux build\'s frames', async () => {
      const { page } = await open();
      const table = [
        { size: 120, corners: 7, offset: 130 },
        { size: 25, corners: 20, offset: 0 },
        { size: 160, corners: 3, offset: 200 },
      ];
      for (const parameters of table) {
        await type(page, at.size, String(parameters.size));
        await type(page, at.corners, String(parameters.corners));
        await type(page, at.offset, String(parameters.offset));
        assert.equal(await waitForTicks(page, parameters, 1, 0), 0, JSON.stringify(parameters));
      }
      await close(page);
    });

    test('running ticks 100 times a second by the page\'s clock and stops on the frame it shows', async () => {
      const { page } = await open();
      await click(page, at.reset);
      // When the page took each click (Qt acts on pointer events), by its own clock: the automation's delays, which
      // a slow engine makes long, are not the program's.
      await page.evaluate(`() => {
        window.kantenrollerClicks = [];
        addEventListener('pointerup', () => kantenrollerClicks.push(performance.now()), true);
        return true;
      }`);
      await click(page, at.startStop);
      await sleep(2500);
      await click(page, at.startStop);
      const ticks = await waitForTicks(page, defaults, 1, 420);
      const clicks = await page.evaluate('() => kantenrollerClicks');
      assert.equal(clicks.length, 2, `${clicks.length} clicks taken`);
      const seconds = (clicks[1] - clicks[0]) / 1000;
      const rate = ticks / seconds;
      console.log(`${engine.name}: ${ticks} ticks in ${seconds.toFixed(2)} s: ${rate.toFixed(1)} per second`);
      // Late wakeups run the ticks fallen due: the pace is the clock's, however slowly the
      // engine draws. A timer clamped or tied to the screen's refresh would not pass.
      assert.ok(rate >= 97 && rate <= 103, `${rate} ticks per second`);
      // Stopped, it draws nothing more.
      await sleep(300);
      assert.equal(await waitForTicks(page, defaults, 1, 420, 1), ticks);
      await close(page);
    });

    test('a tap starts and stops it as a click does', async () => {
      const { page } = await open({ touch: true });
      await tap(page, at.startStop);
      await sleep(500);
      await tap(page, at.startStop);
      // A touch may reach the page a tick after the action returns (Firefox): the picture
      // is read once that tick's frame is shown, and must stay.
      await sleep(300);
      const ticks = await waitForTicks(page, defaults, 1, 420);
      assert.ok(ticks > 10, `${ticks} ticks`);
      await sleep(300);
      assert.equal(await waitForTicks(page, defaults, 1, 420, 1), ticks);
      await close(page);
    });

    test('at a device pixel ratio of 2 the picture is drawn at 2x', async () => {
      const { page } = await open({ ratio: 2 });
      await type(page, at.corners, '9');
      assert.equal(await waitForTicks(page, { ...defaults, corners: 9 }, 2, 0), 0);
      await close(page);
    });

    test('on a phone the page scrolls to every control and a tap lands where it points', async (t) => {
      cannot(t, 'phone');
      const { page } = await open({ ratio: 2, phone: true });
      const box = await page.canvasBox();
      assert.ok(box.x >= 0, 'the canvas starts on the page, not left of it');
      await page.evaluate(`() => window.scrollTo(${box.x + at.reset.x - 300}, 0)`);
      await tap(page, at.startStop);
      await sleep(400);
      await tap(page, at.startStop);
      const ticks = await waitForTicks(page, defaults, 2, 200);
      assert.ok(ticks > 10, `${ticks} ticks`);
      await close(page);
    });

    test('a background tab spends almost nothing and is exact when shown again', async (t) => {
      const { page } = await open();
      const measured = !cannot(t, 'busy');
      await click(page, at.reset);
      await click(page, at.startStop);
      let before = measured && await page.busy();
      await sleep(2000);
      const shown = measured && await page.busy() - before;

      await page.hide();
      assert.equal(await page.evaluate('() => document.visibilityState'), 'hidden');
      before = measured && await page.busy();
      await sleep(2000);
      if (measured) {
        const hidden = await page.busy() - before;
        console.log(`${engine.name}: main thread busy ${(shown * 50).toFixed(1)} % shown, ${(hidden * 50).toFixed(1)} % hidden`);
        assert.ok(hidden < shown / 5, `hidden ${hidden} s against shown ${shown} s`);
      }

      await page.show();
      assert.equal(await page.evaluate('() => document.visibilityState'), 'visible');
      await click(page, at.startStop);
      const ticks = await waitForTicks(page, defaults, 1, 1000);
      console.log(`${engine.name}: ${ticks} ticks in all, the hidden ones among them`);
      // More than the two seconds shown: the hidden ticks were caught up, not lost.
      assert.ok(ticks > 250, `${ticks} ticks`);
      await close(page);
    });

    test('after the first visit it starts without a network', async () => {
      const own = await serve();
      const url = `http://127.0.0.1:${own.address().port}`;
      const { page } = await open({ url });
      await page.evaluate('() => navigator.serviceWorker.ready.then(() => true)');
      await new Promise((resolve) => { own.close(resolve); own.closeAllConnections?.(); });
      await page.reload();
      assert.equal(await waitForTicks(page, defaults, 1, 0), 0);
      await close(page);
    });
  });
}
