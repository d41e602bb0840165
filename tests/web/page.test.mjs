// SPDX-License-Identifier: GPL-3.0-or-later
// The browser page in the engines of Chrome, Firefox and Safari (Chromium, Firefox ESR,
// WebKitGTK; tests/web/engines.mjs starts them): its pictures against those the Linux
// build draws, pixel for pixel, and what a user does with it by mouse, keyboard and touch.
// One table of checks, run in each engine in turn. scripts/web.sh runs it;
// KANTENROLLER_SITE names the site's folder and KANTENROLLER_FRAME_HASHES the Linux
// build's frame_hashes; KANTENROLLER_BROWSERS picks engines ("chromium firefox webkit").
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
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
  // Right of the digits, where a tap leaves the cursor after them.
  sizeEnd: { x: 72 + 45, y: panel + 28 },
  cornersUp: { x: 305 + 8, y: panel + 21 },
  showPolygon: { x: 536 + 7, y: panel + 29 + 8 },
  corners: { x: 256 + 24, y: panel + 28 },
  offset: { x: 440 + 24, y: panel + 28 },
  startStop: { x: 720 + 56, y: panel + 28 },
  reset: { x: 848 + 56, y: panel + 28 },
  // The last item of the offset field's menu, which opens above where it was asked for.
  offsetSelectAll: { x: 529, y: panel + 14 },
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
    references.set(key, new Promise((resolve, reject) => {
      execFile(frameHashes, [size, corners, offset, ratio, count].map(String), { maxBuffer: 1 << 26 },
        (error, stdout) => {
          if (error) {
            reject(error);
            return;
          }
          resolve(new Map(stdout.trim().split('\n').map((line) => {
            const [ticks, hash] = line.split(' ');
            return [hash, Number(ticks)];
          })));
        });
    }));
  }
  return references.get(key);
}

// The sizes the page lays the program out by, as the site was built with them: written
// from the program's own layout (panel/panel_sizes.cpp).
let sizes;
function readSizes() {
  const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  return JSON.parse(/<script type="application\/json" id="panel-sizes">([^<]*)<\/script>/.exec(page)[1]);
}

let server;
let origin;

before(async () => {
  assert.ok(site && frameHashes, 'KANTENROLLER_SITE and KANTENROLLER_FRAME_HASHES must be set');
  sizes = readSizes();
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

    // A test in this engine. Where the engine's page process died under it (WebKitGTK's
    // JavaScriptCore segfaults now and then, at one address, with builds of the program
    // before and after a change alike), it runs once more in a new browser, saying so; a
    // failed check, or an error with the browser still alive, fails the test.
    function engineTest(name, body) {
      test(name, async (t) => {
        try {
          await body(t);
        } catch (error) {
          if (error instanceof assert.AssertionError || !browser.crashed || !(await browser.crashed())) throw error;
          t.diagnostic(`${engine.name}'s page process ended under this test (${error.name}): run again in a new browser`);
          await browser.restart();
          await body(t);
        }
      });
    }

    // Says what this engine cannot be asked, where a check would have asked it.
    function cannot(t, what) {
      const reason = engine.cannot[what];
      if (reason) t.diagnostic(`${engine.name} cannot be asked this: ${reason}`);
      return Boolean(reason);
    }

    // The drawing area's device pixels, hashed as frame_hashes hashes them: as many as
    // its size at the program's ratio rounds to. Where the screen has fewer than the
    // program, the canvas's own, which the screen shows scaled down.
    async function pictureHash(page) {
      const { ratio, dpr, screen } = page.view;
      const [width, height] = [Math.round(area.width * ratio), Math.round(area.height * ratio)];
      if (screen < dpr) return crypto.createHash('sha256').update(await canvasPixels(page, width, height)).digest('hex');
      const png = await page.picture(width / dpr, height / dpr);
      const rgb = Buffer.alloc(png.width * png.height * 3);
      for (let i = 0, j = 0; i < png.data.length; i += 4, j += 3) png.data.copy(rgb, j, i, i + 3);
      return crypto.createHash('sha256').update(rgb).digest('hex');
    }

    // The canvas's top left width x height pixels as RGB rows, from Qt's WebGL drawing
    // buffer, read right after Qt composes it: a resize makes it compose in its next
    // animation frame, whose callback runs before the one asked for after it. None
    // before the program's first frame: asked for earlier, the context would be made
    // here, not as Qt makes it.
    async function canvasPixels(page, width, height) {
      const base64 = await page.evaluate(`() => new Promise((resolve) => {
        if (performance.getEntriesByName('kantenroller-first-frame').length === 0) {
          resolve('');
          return;
        }
        const canvas = document.getElementById('qtcanvas');
        const gl = canvas.getContext('webgl2') ?? canvas.getContext('webgl');
        dispatchEvent(new Event('resize'));
        requestAnimationFrame(() => {
          const rgba = new Uint8Array(${width} * ${height} * 4);
          gl.readPixels(0, canvas.height - ${height}, ${width}, ${height}, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
          let text = '';
          for (let y = ${height} - 1; y >= 0; --y) {
            const row = [];
            for (let x = 0; x < ${width}; ++x) row.push(...rgba.subarray((y * ${width} + x) * 4, (y * ${width} + x) * 4 + 3));
            text += String.fromCharCode(...row);
          }
          resolve(btoa(text));
        });
      })`);
      return Buffer.from(base64, 'base64');
    }

    // Where a point of the program's window is on the page, in CSS pixels.
    async function onPage(page, where) {
      const box = await page.canvasBox();
      return { x: box.x + where.x * page.view.factor, y: box.y + where.y * page.view.factor };
    }

    async function click(page, where) {
      const { x, y } = await onPage(page, where);
      await page.click(x, y);
    }

    async function tap(page, where) {
      const { x, y } = await onPage(page, where);
      await page.tap(x, y);
    }

    async function type(page, where, text) {
      await click(page, where);
      await page.typeOver(text);
    }

    // Opens the page and waits until its first frame is the one the Linux build draws.
    // The page's view: Qt's scale factor (1 where the program fits), the page's device
    // pixel ratio and the program's (about their product).
    async function open({ ratio = 1, touch = false, url = origin, width = 1100, height = 700,
      phone = false, coarse = false, hashOf = pictureHash } = {}) {
      const page = await browser.open({ width, height, ratio, touch: touch || phone || coarse, phone, coarse });
      pages.push(page);
      const started = Date.now();
      await page.goto(`${url}/`);
      page.view = await viewOf(page, ratio);
      await waitForTicks(page, defaults, 0, 30, hashOf);
      return { page, firstFrame: Date.now() - started };
    }

    // Qt's scale factor, the device pixel ratio it is given (the screen's, or more where
    // the screen has fewer device pixels than the program), the program's (about their
    // product) and the screen's.
    async function viewOf(page, screen) {
      const [factor, dpr] = await page.evaluate(
        '() => [Number(document.getElementById("qtcanvas").dataset.scaleFactor ?? 1), devicePixelRatio]');
      // A widget's ratio is Qt's in steps of 1/65536, cut off: the paint box draws at it.
      return { factor, dpr, ratio: Math.trunc(factor * dpr * 65536) / 65536, screen };
    }

    async function close(page) {
      pages.splice(pages.indexOf(page), 1);
      await page.close();
    }

    // The drawing area's device pixels as Qt drew them into the canvas, hashed in the page
    // as frame_hashes hashes them: only the hash crosses over, however large the picture.
    function bufferHash(page) {
      const { ratio } = page.view;
      const [width, height] = [Math.round(area.width * ratio), Math.round(area.height * ratio)];
      return page.evaluate(`() => new Promise((resolve) => {
        if (performance.getEntriesByName('kantenroller-first-frame').length === 0) {
          resolve('');
          return;
        }
        const canvas = document.getElementById('qtcanvas');
        const gl = canvas.getContext('webgl2') ?? canvas.getContext('webgl');
        dispatchEvent(new Event('resize'));
        requestAnimationFrame(() => {
          const [width, height] = [${width}, ${height}];
          if (canvas.width < width || canvas.height < height) {
            resolve('');
            return;
          }
          const rgba = new Uint8Array(width * height * 4);
          gl.readPixels(0, canvas.height - height, width, height, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
          const rgb = new Uint8Array(width * height * 3);
          for (let y = 0; y < height; ++y) {
            const from = (height - 1 - y) * width * 4;
            const to = y * width * 3;
            for (let x = 0; x < width; ++x) {
              rgb[to + 3 * x] = rgba[from + 4 * x];
              rgb[to + 3 * x + 1] = rgba[from + 4 * x + 1];
              rgb[to + 3 * x + 2] = rgba[from + 4 * x + 2];
            }
          }
          crypto.subtle.digest('SHA-256', rgb).then((digest) => resolve([...new Uint8Array(digest)]
            .map((byte) => byte.toString(16).padStart(2, '0')).join('')));
        });
      })`);
    }

    // Waits until the picture is one of the Linux build's for these parameters after 0 ..
    // most ticks, at the page's ratio (page.view); returns how many ticks that picture shows.
    // As seen on the screen, or, given bufferHash, as drawn into the canvas.
    async function waitForTicks(page, parameters, most, seconds = 30, hashOf = pictureHash) {
      const known = await reference(parameters, page.view.ratio, most);
      const deadline = Date.now() + seconds * 1000;
      let hash;
      while (Date.now() < deadline) {
        hash = await hashOf(page);
        if (known.has(hash)) return known.get(hash);
        await sleep(100);
      }
      const state = await page.evaluate(`() => {
        const canvas = document.getElementById('qtcanvas');
        return JSON.stringify({ ...canvas.dataset, canvas: [canvas.width, canvas.height], dpr: devicePixelRatio });
      }`);
      assert.fail(`the picture is none of the Linux build's at ${page.view.ratio} (last ${hash}; ${state})`);
    }

    // Starts the animation with press, stops it 2.5 s later, and waits for the frame it
    // stopped on: the ticks it shows, over the time between the two presses by the page's
    // own clock (Qt acts on pointer events; the automation's delays, which a slow engine
    // makes long, are not the program's).
    async function runFor(page, press, parameters) {
      await page.evaluate(`() => {
        window.kantenrollerClicks = [];
        addEventListener('pointerup', () => kantenrollerClicks.push(performance.now()), true);
        return true;
      }`);
      await press(page, at.startStop);
      await sleep(2500);
      await press(page, at.startStop);
      const ticks = await waitForTicks(page, parameters, 420);
      const clicks = await page.evaluate('() => kantenrollerClicks');
      assert.equal(clicks.length, 2, `${clicks.length} presses taken`);
      const seconds = (clicks[1] - clicks[0]) / 1000;
      return { ticks, seconds, rate: ticks / seconds };
    }

    engineTest('the first frame and the reset frame are the Linux build\'s', async () => {
      const { page, firstFrame } = await open();
      console.log(`${engine.name}: first frame ${firstFrame} ms after the page was asked for`);
      assert.equal(await page.title(), 'Kantenroller');
      await click(page, at.reset);
      assert.equal(await waitForTicks(page, defaults, 0), 0);
      await close(page);
    });

    engineTest('typed parameters draw the Linux build\'s frames', async () => {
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
        assert.equal(await waitForTicks(page, parameters, 0), 0, JSON.stringify(parameters));
      }
      await close(page);
    });

    engineTest('running ticks 100 times a second by the page\'s clock and stops on the frame it shows', async () => {
      const { page } = await open();
      await click(page, at.reset);
      const { ticks, seconds, rate } = await runFor(page, click, defaults);
      console.log(`${engine.name}: ${ticks} ticks in ${seconds.toFixed(2)} s: ${rate.toFixed(1)} per second`);
      // Late wakeups run the ticks fallen due: the pace is the clock's, however slowly the
      // engine draws. A timer clamped or tied to the screen's refresh would not pass.
      assert.ok(rate >= 97 && rate <= 103, `${rate} ticks per second`);
      // Stopped, it draws nothing more.
      await sleep(300);
      assert.equal(await waitForTicks(page, defaults, 420, 1), ticks);
      await close(page);
    });

    engineTest('a tap starts and stops it as a click does', async () => {
      const { page } = await open({ touch: true });
      // Where the engine's touch makes a finger's pointer, the panel is laid out for it.
      const spots = await spotsOf(page, await layoutOf(page) === 'own' ? null : await controlBoxes(page));
      await page.tap(spots.startStop.x, spots.startStop.y);
      await sleep(500);
      await page.tap(spots.startStop.x, spots.startStop.y);
      // A touch may reach the page a tick after the action returns (Firefox): the picture
      // is read once that tick's frame is shown, and must stay.
      await sleep(300);
      const ticks = await waitForTicks(page, defaults, 420);
      assert.ok(ticks > 10, `${ticks} ticks`);
      await sleep(300);
      assert.equal(await waitForTicks(page, defaults, 420, 1), ticks);
      await close(page);
    });

    // The curve's sound, as the page's audio graph gives it out (an analyser on its
    // output): nothing before Alt+T; stopped, one turn from left to right in three seconds,
    // its pitch F's height as the kinematics have it; running, what it follows is what is
    // heard; Alt+T again, silence.
    engineTest('Alt+T plays the curve as sound, following F, from any control; nothing before it', async (t) => {
      if (cannot(t, 'sound')) return;
      const { page } = await open();
      const before = await page.evaluate('() => kantenrollerSound.context');
      assert.equal(before, null, 'no audio context before the key');
      await page.press('Tab');
      await page.press('Alt+KeyT');
      await waitFor(page, 'Ton an', '() => document.getElementById("notice").textContent === "Ton an"');
      const heard = () => page.evaluate(`() => {
        const sound = kantenrollerSound;
        const { analyser, oscillator, panner } = sound.nodes;
        const samples = new Float32Array(analyser.fftSize);
        analyser.getFloatTimeDomainData(samples);
        const ups = [];
        for (let i = 1; i < samples.length; ++i) if (samples[i - 1] < 0 && samples[i] >= 0) ups.push(i);
        const rate = sound.context.sampleRate;
        return { pitch: ups.length > 2 ? (ups.length - 1) * rate / (ups.at(-1) - ups[0]) : 0,
          level: Math.sqrt(samples.reduce((sum, x) => sum + x * x, 0) / samples.length),
          set: oscillator.frequency.value, pan: panner.pan.value,
          // The analyser's window ends now and reaches back fftSize samples.
          step: (sound.context.currentTime - samples.length / rate / 2 - sound.turnStart) / 0.025, running: sound.context.state };
      }`);
      // F's height over the ground line as the core works it out (70, 4, 50 from the
      // start), and its pitch: 220 Hz on the line, two octaves over the picture's 417 pixels.
      const pitchAt = (step) => {
        const a = 70, n = 4, d = 50, alpha = 2 * Math.PI / n;
        const side = 2 * a * Math.tan(alpha / 2);
        const angle = Math.PI / 2 + 2 * Math.PI * step / 120;
        let t = angle;
        while (alpha < t) t -= alpha;
        const height = side / 2 * Math.sin(t) + a * Math.cos(t) - d * Math.cos(angle);
        return 220 * 2 ** (height * 24 / 417 / 12);
      };
      const semitones = (a, b) => Math.abs(12 * Math.log2(a / b));
      let samples = 0;
      for (let i = 0; i < 24; ++i) {
        await sleep(110);
        const now = await heard();
        // Nor where it tips onto a corner (every 30 steps from a side lying flat): the tick
        // is a burst of a pitch of its own.
        const fromCorner = now.step % 30;
        if (now.step < 2 || now.step > 116 || fromCorner < 4 || fromCorner > 28) continue;
        ++samples;
        // Over the analyser's window the pitch moves a few steps: their middle is compared.
        assert.ok(semitones(now.pitch, pitchAt(now.step)) < 1,
          `step ${now.step.toFixed(1)}: heard ${now.pitch.toFixed(1)} Hz, F's height gives ${pitchAt(now.step).toFixed(1)}`);
        assert.ok(Math.abs(now.pan - (-1 + 2 * now.step / 119)) < 0.1, `step ${now.step.toFixed(1)}: pan ${now.pan}`);
      }
      assert.ok(samples >= 10, `${samples} samples of the turn`);
      await sleep(600);
      assert.ok((await heard()).level < 0.01, 'silence after the turn');
      await click(page, at.startStop);
      const pitches = [];
      const off = [];
      for (let i = 0; i < 12; ++i) {
        await sleep(150);
        const now = await heard();
        assert.ok(now.level > 0.05, `running, a tone: ${now.level}`);
        // A window may hold a corner's tick, at a pitch of its own: most must match.
        if (semitones(now.pitch, now.set) >= 1) off.push(`${now.pitch.toFixed(1)} Hz for ${now.set.toFixed(1)}`);
        pitches.push(now.set);
      }
      assert.ok(off.length <= 3, `heard otherwise than followed: ${off.join(', ')}`);
      assert.ok(Math.max(...pitches) / Math.min(...pitches) > 1.05, `the pitch moves with F: ${pitches.map((p) => p.toFixed(0))}`);
      await page.press('Alt+KeyT');
      await waitFor(page, 'Ton aus', '() => document.getElementById("notice").textContent === "Ton aus"');
      assert.equal((await heard()).running, 'suspended');
      await close(page);
    });

    engineTest('at a device pixel ratio of 2 the picture is drawn at 2x', async () => {
      const { page } = await open({ ratio: 2 });
      await type(page, at.corners, '9');
      assert.equal(await waitForTicks(page, { ...defaults, corners: 9 }, 0), 0);
      await close(page);
    });

    // Each control as a screen reader finds it in the browser's accessibility tree, by its
    // role and German name, and where it lies in the window (the layout file's places).
    const controls = [
      { role: 'image', name: 'Zeichenfläche', box: [0, 0, 1006, 497] },
      { role: 'spinbutton', name: 'Größe', box: [72, panel + 16, 49, 24], value: [70, 25, 160] },
      { role: 'button', name: 'Größe erhöhen', box: [121, panel + 16, 16, 12] },
      { role: 'button', name: 'Größe verringern', box: [121, panel + 28, 16, 12] },
      { role: 'spinbutton', name: 'Eckenzahl', box: [256, panel + 16, 49, 24], value: [4, 3, 20] },
      { role: 'button', name: 'Eckenzahl erhöhen', box: [305, panel + 16, 16, 12] },
      { role: 'button', name: 'Eckenzahl verringern', box: [305, panel + 28, 16, 12] },
      { role: 'spinbutton', name: 'Verschiebung', box: [440, panel + 16, 49, 24], value: [50, 0, 200] },
      { role: 'button', name: 'Verschiebung erhöhen', box: [489, panel + 16, 16, 12] },
      { role: 'button', name: 'Verschiebung verringern', box: [489, panel + 28, 16, 12] },
      { role: 'checkbox', name: 'Kurve zeichnen', box: [536, panel + 10, 137, 17], checked: true },
      { role: 'checkbox', name: 'Polygon zeichnen', box: [536, panel + 29, 137, 17], checked: true },
      { role: 'button', name: 'Simulation', box: [720, panel + 16, 113, 25] },
      { role: 'button', name: 'Zurücksetzen', box: [848, panel + 16, 113, 25] },
    ];
    // The controls in the layout file's order, then the picture they change.
    const tabOrder = ['Größe', 'Eckenzahl', 'Verschiebung', 'Kurve zeichnen', 'Polygon zeichnen',
      'Simulation', 'Zurücksetzen', 'Zeichenfläche'];

    // What an element of the page's accessible layer says of itself.
    function describeElement(page, id) {
      return page.evaluate(`() => {
        const element = document.getElementById(${JSON.stringify(id)});
        const box = element.getBoundingClientRect();
        const described = document.getElementById(element.getAttribute('aria-describedby') ?? '');
        return { box: [box.x, box.y, box.width, box.height], checked: element.checked,
          value: ['aria-valuenow', 'aria-valuemin', 'aria-valuemax'].map((name) => Number(element.getAttribute(name))),
          description: described?.textContent ?? '' };
      }`);
    }

    // Every control's element, found through the browser's accessibility tree by its role
    // and name once for a page (the elements stay when the window is laid out anew, and
    // are checked to be still those named so), described all in one question to the page:
    // by name, what describeElement says.
    async function describeControls(page) {
      page.controlIds ??= new Map();
      const key = (control) => `${control.role} ${control.name}`;
      for (const control of controls) {
        if (!page.controlIds.has(key(control))) page.controlIds.set(key(control), await accessible(page, control.role, control.name));
      }
      const ids = controls.map((control) => page.controlIds.get(key(control)));
      const described = await page.evaluate(`() => ${JSON.stringify(ids)}.map((id) => {
        const element = document.getElementById(id);
        if (!element) return null;
        const box = element.getBoundingClientRect();
        const described = document.getElementById(element.getAttribute('aria-describedby') ?? '');
        return { box: [box.x, box.y, box.width, box.height], checked: element.checked,
          value: ['aria-valuenow', 'aria-valuemin', 'aria-valuemax'].map((name) => Number(element.getAttribute(name))),
          description: described?.textContent ?? '',
          name: element.labels?.[0]?.textContent || element.getAttribute('aria-label') || element.textContent };
      })`);
      return Object.fromEntries(controls.map((control, i) => {
        assert.equal(described[i]?.name, control.name, `the element the accessibility tree named ${control.name}`);
        return [control.name, described[i]];
      }));
    }

    // The name of what has the browser's focus, where it is one of the program's elements
    // or a link; null elsewhere.
    function focusedName(page) {
      return page.evaluate(`() => {
        const element = document.activeElement;
        if (element?.tagName === 'A') return element.textContent;
        if (!element?.closest('#accessible')) return null;
        return element.labels?.[0]?.textContent || element.getAttribute('aria-label') || element.textContent;
      }`);
    }

    async function accessible(page, role, name) {
      const id = await page.accessible(role, name);
      assert.ok(id, `no ${role} "${name}" in the browser's accessibility tree`);
      return id;
    }

    async function waitFor(page, what, condition, seconds = 10) {
      const deadline = Date.now() + seconds * 1000;
      while (!await page.evaluate(condition)) {
        assert.ok(Date.now() < deadline, what);
        await sleep(50);
      }
    }

    // Every control is found, its element lying over it on the canvas at the page's fitted
    // size, and says its value and state.
    async function checkControls(page) {
      const canvas = await page.canvasBox();
      const { factor } = page.view;
      const elements = await describeControls(page);
      for (const control of controls) {
        const element = elements[control.name];
        const [x, y, width, height] = control.box;
        const expected = [canvas.x + x * factor, canvas.y + y * factor, width * factor, height * factor];
        // A check box's is where a click toggles it: its box and text, not all its width.
        const near = (i) => Math.abs(element.box[i] - expected[i]) < 1;
        const wide = control.role === 'checkbox'
          ? element.box[2] <= expected[2] + 1 && element.box[2] >= expected[2] * 0.8 : near(2);
        assert.ok(near(0) && near(1) && wide && near(3), `${control.name}: box ${element.box} over ${expected}`);
        if (control.value) assert.deepEqual(element.value, control.value, control.name);
        if (control.checked !== undefined) assert.equal(element.checked, control.checked, control.name);
      }
    }

    engineTest('a screen reader finds every control with its role, name, value and state, over its control', async () => {
      const { page } = await open();
      await checkControls(page);
      const picture = await describeElement(page, await accessible(page, 'image', 'Zeichenfläche'));
      assert.match(picture.description, /^Ein regelmäßiges Vieleck mit 4 Ecken und der Größe 70 ruht auf der Grundlinie/);
      // axe-core finds no serious or critical fault in the page.
      await page.evaluate(`() => { ${fs.readFileSync(new URL('node_modules/axe-core/axe.min.js', import.meta.url), 'utf8')}; return true; }`);
      const violations = await page.evaluate(`async () => (await axe.run(document, { resultTypes: ['violations'] }))
        .violations.map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.length }))`);
      console.log(`${engine.name}: axe-core: ${violations.length ? JSON.stringify(violations) : 'no violations'}`);
      assert.deepEqual(violations.filter((v) => v.impact === 'serious' || v.impact === 'critical'), []);
      await close(page);
    });

    // Whether the window shows a control focused (the element of the one it has is marked),
    // and what has the browser's focus.
    function focusState(page) {
      return page.evaluate(`() => ({ marked: document.querySelector('#accessible [data-focus]')?.id ?? null,
        active: document.activeElement?.id || document.activeElement?.tagName })`);
    }

    engineTest('the keyboard walks the controls in the window\'s order and leaves the program at either end', async () => {
      const { page } = await open();
      // Loaded, the page has the browser's focus, not the program: the window shows no
      // control focused, and the first Tab goes to the first control.
      await waitFor(page, 'the window shows a control focused at load',
        `() => !document.querySelector('#accessible [data-focus]') && document.activeElement === document.body`);
      await page.press('Tab');
      assert.equal(await focusedName(page), tabOrder[0]);
      assert.ok((await focusState(page)).marked, 'the window does not show the first control focused');
      // Links before and after the program, as a page around it would have: the keyboard
      // must reach them, not go round inside the program.
      await page.evaluate(`() => {
        for (const [where, name] of [['afterbegin', 'davor'], ['beforeend', 'danach']])
          document.body.insertAdjacentHTML(where, '<a href="#" aria-label="' + name + '">' + name + '</a>');
        document.querySelector('a').focus();
        return true;
      }`);
      // With the browser's focus out of the program, the window shows none focused.
      await waitFor(page, 'the window still shows a control focused', `() => !document.querySelector('#accessible [data-focus]')`);
      const walked = [];
      for (let i = 0; i <= tabOrder.length; ++i) {
        await page.press('Tab');
        walked.push(await focusedName(page));
      }
      assert.deepEqual(walked, [...tabOrder, 'danach']);
      // Back from the last, the same way round.
      const last = await accessible(page, 'image', tabOrder.at(-1));
      await page.evaluate(`() => { document.getElementById(${JSON.stringify(last)}).focus(); return true; }`);
      const back = [];
      for (let i = 0; i < tabOrder.length; ++i) {
        await page.press('Shift+Tab');
        back.push(await focusedName(page));
      }
      assert.deepEqual(back, [...tabOrder.slice(0, -1).reverse(), 'davor']);
      // Tab on the canvas after a click there goes on from the control the click chose.
      await click(page, at.offset);
      await page.press('Tab');
      assert.equal(await focusedName(page), 'Kurve zeichnen');
      await close(page);
    });

    engineTest('what is done to the elements is done to the program, exactly as a click', async () => {
      const { page } = await open();
      const focus = async (role, name) => {
        const id = await accessible(page, role, name);
        await page.evaluate(`() => { document.getElementById(${JSON.stringify(id)}).focus(); return true; }`);
        return id;
      };
      // A check box toggled by the keyboard, off and on: the polygon goes and comes back.
      const box = await focus('checkbox', 'Polygon zeichnen');
      const shown = await pictureHash(page);
      await page.press('Space');
      await waitFor(page, 'the box did not toggle', `() => !document.getElementById(${JSON.stringify(box)}).checked`);
      assert.notEqual(await pictureHash(page), shown);
      const picture = await describeElement(page, await accessible(page, 'image', 'Zeichenfläche'));
      assert.match(picture.description, /das Vieleck ist ausgeblendet/);
      await page.press('Space');
      assert.equal(await waitForTicks(page, defaults, 0), 0);
      // A number typed into a field, and stepped with the arrow key.
      const size = await focus('spinbutton', 'Größe');
      await page.typeOver('120');
      assert.equal(await waitForTicks(page, { ...defaults, size: 120 }, 0), 0);
      await page.press('ArrowUp');
      const parameters = { ...defaults, size: 121 };
      assert.equal(await waitForTicks(page, parameters, 0), 0);
      assert.equal((await describeElement(page, size)).value[0], 121);
      // An arrow activated as a screen reader activates it.
      const up = await accessible(page, 'button', 'Eckenzahl erhöhen');
      await page.evaluate(`() => { document.getElementById(${JSON.stringify(up)}).click(); return true; }`);
      parameters.corners = 5;
      assert.equal(await waitForTicks(page, parameters, 0), 0);
      // Started and stopped by Enter on the button, which says so; set back by Space.
      const start = await focus('button', 'Simulation');
      await page.press('Enter');
      await waitFor(page, 'the button does not say Abbruch',
        `() => document.getElementById(${JSON.stringify(start)}).textContent === 'Abbruch'`);
      assert.equal(await page.accessible('button', 'Abbruch'), start);
      await sleep(500);
      await page.press('Enter');
      await sleep(300);
      assert.ok(await waitForTicks(page, parameters, 420) > 0);
      await focus('button', 'Zurücksetzen');
      await page.press('Space');
      assert.equal(await waitForTicks(page, parameters, 0), 0);
      await close(page);
    });

    // The layout the page shows ("own", "below", "beside"), and the window's size in its
    // own pixels, which the canvas holds at the page's factor.
    function layoutOf(page) {
      return page.evaluate('() => document.getElementById("qtcanvas").dataset.panel ?? "own"');
    }

    // The least target WCAG 2.2 asks for a pointer: a finger's (2.5.5), a mouse's (2.5.8).
    const leastTarget = { coarse: 44, fine: 24 };

    // How wide the picture can be shown beside or below the panel in a room, in CSS
    // pixels, by the panel's sizes for the pointer.
    function largestPicture(room, pointer) {
      const { picture } = sizes;
      const largest = sizes[pointer].largestScale;
      let scale = 0;
      for (const panel of sizes[pointer].panels) {
        if (panel.width <= room.width) {
          scale = Math.max(scale, Math.min(largest, room.width / picture.width,
            (room.height - panel.height) / picture.height));
        }
        if (panel.height <= room.height) {
          scale = Math.max(scale, Math.min(largest, (room.width - panel.width) / picture.width,
            room.height / picture.height));
        }
      }
      return scale * picture.width;
    }

    // Whether the page must show all of the program with nothing to scroll to: on a screen
    // at least as large as the smallest phones either way up, with a finger, or as a
    // 1280 x 1024 screen at 400 %, with a mouse. Smaller, it may scroll one way.
    function roomForAll(room, pointer) {
      const [upright, onItsSide] = pointer === 'coarse' ? [[360, 640], [640, 360]] : [[320, 400], [400, 256]];
      return (room.width >= upright[0] && room.height >= upright[1])
        || (room.width >= onItsSide[0] && room.height >= onItsSide[1]);
    }

    // The viewport, and how far the page reaches.
    function roomOf(page) {
      return page.evaluate(`() => {
        const root = document.documentElement;
        return { width: root.clientWidth, height: root.clientHeight, scrollWidth: root.scrollWidth,
          scrollHeight: root.scrollHeight };
      }`);
    }

    // Each control's element in the browser's accessibility tree, with the panel laid out
    // below or beside the picture: a target of the pointer's over its control, in the canvas,
    // in view and off the picture; its value and state as a screen reader hears them. The
    // picture as large as the room leaves beside the panel. Where the room is too small to
    // show all, the page scrolls one way only, the picture across it. Returns each control's
    // box by name, in CSS pixels of the page.
    async function checkPanelControls(page, pointer) {
      const canvas = await page.canvasBox();
      const room = await roomOf(page);
      const all = roomForAll(room, pointer);
      const boxes = {};
      const elements = await describeControls(page);
      for (const control of controls) {
        const element = elements[control.name];
        boxes[control.name] = element.box;
        const [x, y, width, height] = element.box;
        assert.ok(x >= canvas.x - 0.5 && y >= canvas.y - 0.5 && x + width <= canvas.x + canvas.width + 0.5
          && y + height <= canvas.y + canvas.height + 0.5, `${control.name}: ${element.box} in the canvas`);
        if (all) {
          assert.ok(x >= -0.5 && y >= -0.5 && x + width <= room.width + 0.5 && y + height <= room.height + 0.5,
            `${control.name}: ${element.box} in view of ${room.width} x ${room.height}`);
        }
        if (control.value) assert.deepEqual(element.value, control.value, control.name);
        if (control.checked !== undefined) assert.equal(element.checked, control.checked, control.name);
        if (control.role === 'image') continue;
        assert.ok(width >= leastTarget[pointer] && height >= leastTarget[pointer],
          `${control.name}: ${width} x ${height} CSS pixels`);
      }
      const [, , width, height] = boxes['Zeichenfläche'];
      const { factor } = page.view;
      assert.ok(Math.abs(width - 1006 * factor) < 1 && Math.abs(height - 497 * factor) < 1,
        `the picture ${width} x ${height} at the factor ${factor}`);
      for (const control of controls.slice(1)) {
        const [x, y] = boxes[control.name];
        assert.ok(x >= canvas.x + width - 0.5 || y >= canvas.y + height - 0.5, `${control.name} off the picture`);
      }
      if (all) {
        assert.ok(room.scrollWidth <= room.width && room.scrollHeight <= room.height,
          `nothing to scroll to in ${room.width} x ${room.height}: ${room.scrollWidth} x ${room.scrollHeight}`);
        const largest = largestPicture(room, pointer);
        assert.ok(width >= largest * 0.98, `the picture ${width} CSS pixels wide, room for ${largest}`);
      } else {
        assert.ok(room.scrollWidth <= room.width || room.scrollHeight <= room.height,
          `scrolls one way only in ${room.width} x ${room.height}: ${room.scrollWidth} x ${room.scrollHeight}`);
      }
      return boxes;
    }

    // How tall the darkest marks (the letters) in each box are on the screen, in CSS
    // pixels: the height of the text as drawn.
    // Inside a control's frame, which is lighter than the letters; a label has none. The
    // boxes in view (a page that scrolls is scrolled to them), as their element has them.
    async function inkHeights(page, boxes, inset = 4) {
      const canvas = await page.canvasBox();
      const all = Object.values(boxes);
      const [left0, top0] = [Math.min(...all.map((b) => b[0])), Math.min(...all.map((b) => b[1]))];
      const [right0, bottom0] = [Math.max(...all.map((b) => b[0] + b[2])), Math.max(...all.map((b) => b[1] + b[3]))];
      const from = { x: Math.floor(left0 - canvas.x), y: Math.floor(top0 - canvas.y) };
      const png = await page.picture(Math.ceil(right0 - canvas.x) - from.x, Math.ceil(bottom0 - canvas.y) - from.y, from);
      const scale = png.width / (Math.ceil(right0 - canvas.x) - from.x);
      const heights = {};
      for (const [name, [x, y, width, height]] of Object.entries(boxes)) {
        const [left, top] = [Math.ceil((x - canvas.x - from.x + inset) * scale), Math.ceil((y - canvas.y - from.y + inset) * scale)];
        const [right, bottom] = [Math.floor((x - canvas.x - from.x + width - inset) * scale),
          Math.floor((y - canvas.y - from.y + height - inset) * scale)];
        let first = Infinity;
        let last = -Infinity;
        for (let row = top; row < bottom; ++row) {
          for (let column = left; column < right; ++column) {
            const i = (row * png.width + column) * 4;
            if (0.299 * png.data[i] + 0.587 * png.data[i + 1] + 0.114 * png.data[i + 2] < 96) {
              first = Math.min(first, row);
              last = Math.max(last, row);
            }
          }
        }
        heights[name] = (last - first + 1) / scale;
      }
      return heights;
    }

    // The layout shifts the page has reported so far, summed, and when the last was; null
    // where the engine reports none.
    function layoutShifts(page, since = 0) {
      return page.evaluate(`() => new Promise((done) => {
        if (!PerformanceObserver.supportedEntryTypes.includes('layout-shift')) {
          done(null);
          return;
        }
        const shifts = [];
        new PerformanceObserver((list) => shifts.push(...list.getEntries()))
          .observe({ type: 'layout-shift', buffered: true });
        setTimeout(() => done(shifts.filter((shift) => shift.startTime >= ${since} && !shift.hadRecentInput)
          .reduce((sum, shift) => sum + shift.value, 0)), 200);
      })`);
    }

    // Each control's element's box by name, in CSS pixels of the page.
    async function controlBoxes(page) {
      const boxes = {};
      for (const control of controls) boxes[control.name] = (await describeElement(page, await accessible(page, control.role, control.name))).box;
      return boxes;
    }

    // Where each control the screens' checks use is on the page, in CSS pixels: the
    // layout file's places, or, with the panel laid out below or beside the picture, its
    // element's box.
    async function spotsOf(page, boxes) {
      if (!boxes) {
        const spots = {};
        for (const name of Object.keys(at)) spots[name] = await onPage(page, at[name]);
        return spots;
      }
      const centre = ([x, y, width, height]) => ({ x: x + width / 2, y: y + height / 2 });
      const field = boxes['Größe'];
      return {
        showPolygon: centre(boxes['Polygon zeichnen']), cornersUp: centre(boxes['Eckenzahl erhöhen']),
        size: centre(field), sizeEnd: { x: field[0] + field[2] - 6, y: field[1] + field[3] / 2 },
        startStop: centre(boxes['Simulation']), reset: centre(boxes['Zurücksetzen']),
      };
    }

    // The screens people hold: the whole program on the screen, every control answering
    // by touch where the screen has it, by mouse elsewhere. With a finger the panel is
    // laid out for one below or beside the picture, whichever shows it larger; with a
    // mouse, where the window's own layout does not fit at one CSS pixel per pixel (a small
    // window), the same for a mouse. Firefox and WebKitGTK get the same viewport as a
    // desktop window, without a phone's meta-viewport; WebKitGTK has no touch screen.
    const screens = [
      { name: 'a phone upright', width: 412, height: 915, ratio: 2.625, phone: true, coarse: 'below', fine: 'below' },
      { name: 'a phone on its side', width: 915, height: 412, ratio: 2.625, phone: true, coarse: 'beside', fine: 'below' },
      { name: 'a phone on its side, 844 x 390', width: 844, height: 390, ratio: 3, phone: true, coarse: 'beside',
        fine: 'beside' },
      { name: 'a small tablet upright', width: 768, height: 1024, ratio: 2, phone: true, coarse: 'below', fine: 'below' },
      { name: 'a small tablet on its side', width: 1024, height: 768, ratio: 2, phone: true, coarse: 'below', fine: 'own' },
      { name: 'a large tablet upright', width: 820, height: 1180, ratio: 2, phone: true, coarse: 'below', fine: 'below' },
      { name: 'a large tablet on its side', width: 1180, height: 820, ratio: 2, phone: true, coarse: 'below', fine: 'own' },
      { name: 'a small window on a desktop at a ratio of 2', width: 800, height: 500, ratio: 2, phone: false,
        fine: 'below' },
      { name: 'a small window on a desktop at a ratio of 1', width: 800, height: 500, ratio: 1, phone: false,
        fine: 'below' },
    ];
    for (const screen of screens) {
      engineTest(`on ${screen.name} the whole program is on the screen, exact, and every control answers`, async (t) => {
        // A phone's viewport and on-screen keyboard, or a touch screen's pointer alone.
        const phone = screen.phone && !cannot(t, 'phone');
        const touchScreen = screen.phone && !cannot(t, 'touchScreen');
        const whole = Number.isInteger(screen.ratio) || !cannot(t, 'fractionalRatio');
        const { page } = await open({ ...screen, ratio: whole ? screen.ratio : Math.round(screen.ratio), phone,
          coarse: touchScreen });
        const { factor, dpr, ratio } = page.view;
        const fit = await page.evaluate(`() => {
          const box = document.getElementById('qtcanvas').getBoundingClientRect();
          const root = document.documentElement;
          return { left: box.left, top: box.top, right: box.right, bottom: box.bottom,
            width: root.clientWidth, height: innerHeight,
            scrollWidth: root.scrollWidth, scrollHeight: root.scrollHeight };
        }`);
        const canvas = { width: fit.right - fit.left, height: fit.bottom - fit.top };
        const laidOut = await layoutOf(page);
        console.log(`${engine.name}, ${screen.name}: ${laidOut} layout, canvas ${canvas.width} x ${canvas.height} CSS pixels, `
          + `factor ${factor.toFixed(4)}, ${Math.floor(canvas.width * page.view.screen)} x `
          + `${Math.floor(canvas.height * page.view.screen)} device pixels, ${Math.floor(canvas.width * dpr)} x `
          + `${Math.floor(canvas.height * dpr)} in the canvas, the program's ratio ${ratio.toFixed(4)}`);
        const pointer = touchScreen ? 'coarse' : 'fine';
        assert.equal(laidOut, screen[pointer]);
        assert.ok(fit.left >= 0 && fit.top >= 0 && fit.right <= fit.width && fit.bottom <= fit.height,
          `the canvas is on the screen: ${JSON.stringify(fit)}`);
        assert.ok(fit.scrollWidth <= fit.width && fit.scrollHeight <= fit.height, 'nothing to scroll to');
        const shifted = cannot(t, 'layoutShift') ? null : await layoutShifts(page);
        if (shifted !== null) assert.ok(shifted < 0.05, `layout shift ${shifted}`);

        let boxes = null;
        if (laidOut !== 'own') {
          boxes = await checkPanelControls(page, pointer);
          const [x, y, width, height] = boxes['Zeichenfläche'];
          const heights = await inkHeights(page, { Simulation: boxes['Simulation'], Zurücksetzen: boxes['Zurücksetzen'],
            Größe: boxes['Größe'] });
          const smallest = Object.entries(boxes).filter(([name]) => name !== 'Zeichenfläche')
            .map(([name, box]) => [name, Math.min(box[2], box[3])]).sort((a, b) => a[1] - b[1])[0];
          console.log(`${engine.name}, ${screen.name}: the picture ${width.toFixed(1)} x ${height.toFixed(1)} CSS `
            + `pixels at (${x.toFixed(0)}, ${y.toFixed(0)}), ${(100 * width * height / (fit.width * fit.height)).toFixed(0)} % `
            + `of the screen, at ${ratio.toFixed(4)} device pixels per pixel; the smallest control ${smallest[0]}, `
            + `${smallest[1].toFixed(1)} CSS pixels; the letters ${Object.entries(heights).map(([name, h]) => `${name} ${h.toFixed(1)}`).join(', ')} `
            + `CSS pixels high; layout shift ${shifted ?? 'not reported'}`);
          // Capitals and tall letters of 16 CSS pixels' text stand 11.5 to 12 pixels high.
          for (const [name, height] of Object.entries(heights)) assert.ok(height >= 11, `${name}: letters ${height} CSS pixels high`);
        } else {
          assert.ok(canvas.width === 1006 && canvas.height === 560 && factor === 1,
            `the window at its own size: ${canvas.width} x ${canvas.height}, factor ${factor}`);
          // The controls' elements lie over the controls.
          await checkControls(page);
        }
        const spots = await spotsOf(page, boxes);
        const press = touchScreen ? (_, spot) => page.tap(spot.x, spot.y) : (_, spot) => page.click(spot.x, spot.y);
        // The check box takes the polygon away and gives it back.
        const shown = await pictureHash(page);
        await press(page, spots.showPolygon);
        const deadline = Date.now() + 30000;
        while (await pictureHash(page) === shown) {
          assert.ok(Date.now() < deadline, 'the polygon\'s check box did nothing');
          await sleep(100);
        }
        await press(page, spots.showPolygon);
        assert.equal(await waitForTicks(page, defaults, 0), 0);
        // The spin arrows, and a field typed into: on a phone, through the on-screen
        // keyboard's text input, which delivers its text as an Android phone's does.
        await press(page, spots.cornersUp);
        const parameters = { ...defaults, corners: 5, size: 120 };
        assert.equal(await waitForTicks(page, { ...parameters, size: defaults.size }, 0), 0);
        if (phone) {
          await press(page, spots.sizeEnd);
          assert.equal(await page.evaluate(`async () => {
            for (let wait = 0; wait < 100 && document.activeElement?.tagName !== 'INPUT'; ++wait)
              await new Promise((resolve) => setTimeout(resolve, 50));
            const input = document.activeElement;
            if (input?.tagName !== 'INPUT') return 'no text input has the focus';
            for (let i = 0; i < 2; ++i)
              input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Backspace', bubbles: true }));
            for (const digit of '120') {
              input.value += digit;
              input.dispatchEvent(new InputEvent('input', { data: digit, inputType: 'insertText', bubbles: true }));
            }
            return 'typed';
          }`), 'typed');
        } else {
          await page.click(spots.size.x, spots.size.y);
          await page.typeOver('120');
        }
        assert.equal(await waitForTicks(page, parameters, 0), 0);

        // Running keeps the clock's pace at this scale too.
        const { ticks, rate } = await runFor(page, (_, where) => press(page, where === at.startStop ? spots.startStop : where), parameters);
        console.log(`${engine.name}, ${screen.name}: ${ticks} ticks, ${rate.toFixed(1)} per second`);
        assert.ok(rate >= 97 && rate <= 103, `${rate} ticks per second`);
        await press(page, spots.reset);
        assert.equal(await waitForTicks(page, parameters, 0), 0);
        await close(page);
      });
    }

    // A phone turned while the animation runs, and back: laid out anew each time, at once,
    // keeping the pose, the curve, what was typed and the running clock; the frame it
    // stops on is the Linux build's at the new ratio.
    engineTest('a phone turned while running is laid out anew and keeps everything, exact', async (t) => {
      if (cannot(t, 'touchScreen') || cannot(t, 'turn')) return;
      const phone = !cannot(t, 'phone');
      const whole = !cannot(t, 'fractionalRatio');
      const ratio = whole ? 2.625 : 3;
      const { page } = await open({ width: 412, height: 915, ratio, phone, coarse: true });
      const tapAt = ([x, y, width, height]) => page.tap(x + width / 2, y + height / 2);
      assert.equal(await layoutOf(page), 'below');
      let boxes = await checkPanelControls(page, 'coarse');
      const parameters = { ...defaults, corners: 6 };
      await tapAt(boxes['Eckenzahl erhöhen']);
      await tapAt(boxes['Eckenzahl erhöhen']);
      assert.equal(await waitForTicks(page, parameters, 0), 0);
      await tapAt(boxes['Simulation']);
      await waitFor(page, 'the animation did not start', `() => [...document.querySelectorAll('#accessible button')]
        .some((button) => button.textContent === 'Abbruch')`);
      await sleep(1000);
      for (const [turned, laidOut] of [['on its side', 'beside'], ['upright again', 'below']]) {
        const before = await page.evaluate('() => performance.now()');
        await page.turn();
        await waitFor(page, `not laid out ${laidOut}`, `() => document.getElementById('qtcanvas').dataset.panel === '${laidOut}'`);
        // Laid out once the canvas shows the new size and its elements lie over it.
        await sleep(1000);
        page.view = await viewOf(page, ratio);
        const settled = await page.evaluate('() => performance.now()');
        const turnShift = cannot(t, 'layoutShift') ? null : await layoutShifts(page, before);
        const after = turnShift === null ? null : await layoutShifts(page, settled - 500);
        console.log(`${engine.name}, turned ${turned}: ${laidOut} layout at the factor ${page.view.factor.toFixed(4)}, `
          + `the program's ratio ${page.view.ratio.toFixed(4)}; layout shift of the turn ${turnShift ?? 'not reported'}, `
          + `after it ${after ?? 'not reported'}`);
        if (after !== null) assert.ok(after < 0.05, `layout shift after the turn ${after}`);
        // Each frame shown while it runs on is one of the Linux build's at the new ratio.
        const running = await waitForTicks(page, parameters, 1000);
        console.log(`${engine.name}, turned ${turned}: a frame after ${running} ticks, exact`);
        // The controls where a finger finds them, with the typed number; still running.
        controls.find((control) => control.name === 'Eckenzahl').value = [6, 3, 20];
        const simulation = controls.find((control) => control.name === 'Simulation');
        simulation.name = 'Abbruch';
        try {
          boxes = await checkPanelControls(page, 'coarse');
        } finally {
          controls.find((control) => control.name === 'Eckenzahl').value = [4, 3, 20];
          simulation.name = 'Simulation';
        }
      }
      await tapAt(boxes['Abbruch']);
      await waitFor(page, 'the animation did not stop', `() => [...document.querySelectorAll('#accessible button')]
        .some((button) => button.textContent === 'Simulation')`);
      const ticks = await waitForTicks(page, parameters, 1000);
      console.log(`${engine.name}, turned while running: stopped on the Linux build's frame after ${ticks} ticks`);
      assert.ok(ticks > 150, `${ticks} ticks`);
      await close(page);
    });

    // The on-screen keyboard shortens the page under a field typed into: the layout stays
    // as it is, and the field in what is left of the view.
    engineTest('an on-screen keyboard leaves the layout as it is and the field typed into in view', async (t) => {
      if (cannot(t, 'touchScreen') || cannot(t, 'turn')) return;
      const phone = !cannot(t, 'phone');
      const ratio = cannot(t, 'fractionalRatio') ? 3 : 2.625;
      const { page } = await open({ width: 412, height: 915, ratio, phone, coarse: true });
      assert.equal(await layoutOf(page), 'below');
      const boxes = await checkPanelControls(page, 'coarse');
      const [x, y, width, height] = boxes['Verschiebung'];
      await page.tap(x + width / 2, y + height / 2);
      const field = await accessible(page, 'spinbutton', 'Verschiebung');
      await waitFor(page, 'the field did not take the focus', `() => document.getElementById(${JSON.stringify(field)}).hasAttribute('data-focus')`);
      const factor = page.view.factor;
      await page.shorten(300);
      await sleep(1000);
      assert.equal(await layoutOf(page), 'below');
      assert.equal((await viewOf(page, ratio)).factor, factor);
      const [, top, , tall] = (await describeElement(page, field)).box;
      const view = await page.evaluate('() => innerHeight');
      console.log(`${engine.name}: with the keyboard up the field is at ${top.toFixed(0)} .. ${(top + tall).toFixed(0)} of ${view} CSS pixels`);
      assert.ok(top >= 0 && top + tall <= view, `the field at ${top} .. ${top + tall}, the view ${view} high`);
      await close(page);
    });

    // Screens people hold, swept: widths 320 to 1920 and heights 256 to 1200 CSS pixels on
    // a lattice of 40, each point at one of a finger's or a mouse's pointer and a ratio of
    // 1, 2 or 3, one page for each pointer and ratio, resized from one screen to the next as
    // a window is. At each: the window's own layout where a mouse has room for it, and
    // otherwise every control and the picture, found through the accessibility tree, in
    // view (below the sizes that must show all, the page scrolls one way only), each a
    // target of its pointer, the picture as large as the room leaves beside the panel, its
    // frame the Linux build's at the program's ratio there.
    // Once the viewport has its new size, the page has laid the program out for it by its
    // next animation frame: the browser sends the resize before it.
    async function settle(page, { width, height }) {
      await waitFor(page, `the viewport is not ${width} x ${height}`,
        `() => innerWidth === ${width} && innerHeight === ${height}`).catch(async (error) => {
        error.message += ` but ${await page.evaluate('() => `${innerWidth} x ${innerHeight}`')}`;
        throw error;
      });
      await page.evaluate('() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))');
    }
    const kinds = [];
    for (const pointer of ['coarse', 'fine']) for (const ratio of [1, 2, 3]) kinds.push({ pointer, ratio });
    const sweep = new Map(kinds.map((kind) => [kind, []]));
    const widths = Array.from({ length: 41 }, (_, i) => 320 + 40 * i);
    const heights = [...Array.from({ length: 24 }, (_, j) => 256 + 40 * j), 1200];
    let next = 0;
    widths.forEach((width, i) => heights.forEach((height, j) => {
      if ((i + j) % 3 === 0) sweep.get(kinds[next++ % kinds.length]).push({ width, height });
    }));
    engineTest('on every screen of a sweep the program is in view, a target of its pointer, exact', async (t) => {
      if (engine.leastWidth) cannot(t, 'narrow');
      let count = 0;
      let scrolled = 0;
      for (const [{ pointer, ratio }, screens] of sweep) {
        if (pointer === 'coarse' && cannot(t, 'touchScreen')) continue;
        const rows = screens.filter((screen) => screen.width >= (engine.leastWidth ?? 0));
        const { page } = await open({ ...rows[0], ratio, coarse: pointer === 'coarse' });
        for (const screen of rows) {
          const where = `${screen.width} x ${screen.height} at ${ratio}, ${pointer}`;
          try {
            const t0 = Date.now();
            await page.resize({ ...screen, ratio });
            await settle(page, screen);
            const t1 = Date.now();
            page.view = await viewOf(page, ratio);
            await waitForTicks(page, defaults, 0, 30, bufferHash);
            const t2 = Date.now();
            if (process.env.KANTENROLLER_SWEEP_TIMES) console.log(`${where}: resize ${t1 - t0} ms, frame ${t2 - t1} ms`);
            // The layout read again once the frame shows it.
            page.view = await viewOf(page, ratio);
            const laidOut = await layoutOf(page);
            const room = await roomOf(page);
            if (pointer === 'fine' && room.width >= 1006 && room.height >= 560) {
              assert.equal(laidOut, 'own');
              await checkControls(page);
            } else {
              assert.notEqual(laidOut, 'own');
              const t3 = Date.now();
              await checkPanelControls(page, pointer);
              if (process.env.KANTENROLLER_SWEEP_TIMES) console.log(`${where}: controls ${Date.now() - t3} ms`);
              if (!roomForAll(room, pointer)) ++scrolled;
            }
          } catch (error) {
            error.message = `${where}: ${error.message}`;
            throw error;
          }
          ++count;
        }
        await close(page);
      }
      console.log(`${engine.name}: ${count} screens swept, ${scrolled} of them too small to show all, scrolling one way`);
    });

    // A browser zoomed in, as a CSS viewport of the screen's size over the zoom at the
    // zoom's ratio: loaded so (browsers keep a site's zoom) and zoomed after load. The
    // letters of "Größe" stand on the screen at least as many times as high as at 100 %
    // (a device pixel aside), and nothing scrolls where there is room for all.
    async function letterHeight(page) {
      const label = await page.evaluate(`() => {
        const label = [...document.querySelectorAll('#accessible label')].find((element) => element.textContent === 'Größe');
        label.scrollIntoView({ block: 'center' });
        const box = label.getBoundingClientRect();
        return [box.x, box.y, box.width, box.height];
      }`);
      return (await inkHeights(page, { Größe: label }, 0)).Größe;
    }
    for (const screen of [{ width: 1366, height: 768 }, { width: 1920, height: 1080 }]) {
      engineTest(`a ${screen.width} x ${screen.height} screen zoomed to 150, 200, 300 and 400 % shows the letters as much larger`, async (t) => {
        const zooms = [1.5, 2, 3, 4].filter((zoom) => Number.isInteger(zoom) || !cannot(t, 'fractionalRatio'));
        const { page } = await open({ ...screen, ratio: 1 });
        const unzoomed = await letterHeight(page);
        const report = [`100 % ${unzoomed.toFixed(1)}`];
        const afterLoad = !cannot(t, 'ratioChange');
        // An engine that cannot change the ratio under a page opens one at each zoom anew.
        if (!afterLoad) await close(page);
        for (const zoom of zooms) {
          const zoomed = { width: Math.round(screen.width / zoom), height: Math.round(screen.height / zoom) };
          // A page that scrolls is looked at as Qt drew it: the engine may lay its scroll
          // bar over the picture's edge as the screenshot scrolls.
          const ways = [['loaded zoomed', async () => {
            const opened = await open({ ...zoomed, ratio: zoom, hashOf: bufferHash });
            return opened.page;
          }]];
          if (afterLoad) {
            ways.push(['zoomed after load', async () => {
              await page.resize({ ...zoomed, ratio: zoom });
              await settle(page, zoomed);
              page.view = await viewOf(page, zoom);
              await waitForTicks(page, defaults, 0, 30, bufferHash);
              return page;
            }]);
          }
          for (const [way, zoomTo] of ways) {
            const shown = await zoomTo();
            shown.view = await viewOf(shown, zoom);
            const height = await letterHeight(shown);
            report.push(`${zoom * 100} % ${way} ${height.toFixed(1)} (${await layoutOf(shown)})`);
            // Heights in CSS pixels: as many device pixels at the zoom as at 100 % times the zoom.
            assert.ok(height * zoom >= unzoomed * zoom - 1, `${zoom * 100} % ${way}: letters ${height} CSS pixels high, `
              + `${unzoomed} at 100 %`);
            const room = await roomOf(shown);
            const pointer = 'fine';
            if (roomForAll(room, pointer)) {
              assert.ok(room.scrollWidth <= room.width && room.scrollHeight <= room.height,
                `${zoom * 100} % ${way}: nothing to scroll to in ${room.width} x ${room.height}`);
            } else {
              assert.ok(room.scrollWidth <= room.width || room.scrollHeight <= room.height,
                `${zoom * 100} % ${way}: scrolls one way only`);
            }
            if (shown !== page) await close(shown);
          }
          if (afterLoad) {
            await page.resize({ ...screen, ratio: 1 });
            await settle(page, screen);
            page.view = await viewOf(page, 1);
          }
        }
        console.log(`${engine.name}, ${screen.width} x ${screen.height}: "Größe" in CSS pixels high: ${report.join('; ')}`);
        if (afterLoad) await close(page);
      });
    }

    // A desktop's browser window made smaller while it runs, and larger again: laid out
    // anew each time, at once, keeping the pose, the curve, the typed number, the focus
    // and the running clock; every frame the Linux build's at the new ratio; nothing moves
    // once it has settled.
    engineTest('a window made smaller and larger again while running is laid out anew and keeps everything, exact', async (t) => {
      const { page } = await open({ width: 1366, height: 768 });
      const parameters = { ...defaults, corners: 6 };
      await type(page, at.corners, '6');
      assert.equal(await waitForTicks(page, parameters, 0), 0);
      await click(page, at.startStop);
      await waitFor(page, 'the animation did not start', `() => [...document.querySelectorAll('#accessible button')]
        .some((button) => button.textContent === 'Abbruch')`);
      const focused = () => page.evaluate(`() => document.querySelector('#accessible [data-focus]')?.textContent ?? null`);
      assert.equal(await focused(), 'Abbruch');
      const simulation = controls.find((control) => control.name === 'Simulation');
      const corners = controls.find((control) => control.name === 'Eckenzahl');
      simulation.name = 'Abbruch';
      corners.value = [6, 3, 20];
      try {
        for (const [size, laidOut] of [[{ width: 800, height: 500 }, 'below'], [{ width: 1366, height: 768 }, 'own']]) {
          const before = await page.evaluate('() => performance.now()');
          await page.resize(size);
          await waitFor(page, `not laid out ${laidOut}`,
            `() => (document.getElementById('qtcanvas').dataset.panel ?? 'own') === '${laidOut}'`);
          await sleep(1000);
          page.view = await viewOf(page, 1);
          const running = await waitForTicks(page, parameters, 1000, 30, bufferHash);
          const settled = await page.evaluate('() => performance.now()');
          const shifts = cannot(t, 'layoutShift') ? null : await layoutShifts(page, before);
          const after = shifts === null ? null : await layoutShifts(page, settled - 500);
          console.log(`${engine.name}, ${size.width} x ${size.height}: ${laidOut} layout at the factor `
            + `${page.view.factor.toFixed(4)}, a frame after ${running} ticks, exact; layout shift `
            + `${shifts ?? 'not reported'}, once settled ${after ?? 'not reported'}`);
          if (after !== null) assert.equal(after, 0, `layout shift once settled ${after}`);
          if (laidOut === 'own') await checkControls(page);
          else await checkPanelControls(page, 'fine');
          assert.equal(await focused(), 'Abbruch');
        }
      } finally {
        simulation.name = 'Simulation';
        corners.value = [4, 3, 20];
      }
      await click(page, at.startStop);
      await sleep(300);
      const ticks = await waitForTicks(page, parameters, 2000);
      assert.ok(ticks > 150, `${ticks} ticks`);
      await close(page);
    });

    // Windows' high contrast: the page's elements over the canvas show nothing of their
    // own, the canvas keeps the program's colours, focused or not.
    engineTest('in forced colours nothing of the accessible elements shows over the program', async (t) => {
      if (cannot(t, 'forcedColours')) return;
      for (const screen of [{ width: 1100, height: 700, ratio: 1 }, { width: 412, height: 915, ratio: 2, coarse: true }]) {
        const { page } = await open(screen);
        const field = await accessible(page, 'spinbutton', 'Eckenzahl');
        await page.evaluate(`() => { document.getElementById(${JSON.stringify(field)}).focus(); return true; }`);
        const canvas = await page.canvasBox();
        const hashOf = async () => crypto.createHash('sha256')
          .update((await page.picture(canvas.width, canvas.height)).data).digest('hex');
        await sleep(300);
        const plain = await hashOf();
        await page.forceColours(true);
        await page.evaluate('() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))');
        assert.equal(await page.evaluate(`() => matchMedia('(forced-colors: active)').matches`), true);
        assert.equal(await hashOf(), plain, `${screen.width} x ${screen.height}: the canvas as without forced colours`);
        await page.forceColours(false);
        await close(page);
      }
    });

    // WCAG 2's contrast ratio, written out here: the test's own yardstick.
    function contrast([r1, g1, b1], [r2, g2, b2]) {
      const linear = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
      const luminance = (r, g, b) => 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
      const [a, b] = [luminance(r1, g1, b1), luminance(r2, g2, b2)];
      return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
    }

    // Every field, arrow and button, and each check box's box, shows its edge at 3 : 1 or
    // more against the panel, as WCAG 2 asks of a control's boundary (1.4.11): on the
    // screen, at the middle of each side that meets the panel (a check box's box from its
    // left), in the window's own layout and laid out for a finger and for a mouse.
    engineTest('every control\'s edge stands out from the panel by 3 : 1', async (t) => {
      const layouts = [{ name: 'own', width: 1100, height: 700, ratio: 1 },
        { name: 'a mouse\'s', width: 683, height: 384, ratio: 2 }];
      if (!cannot(t, 'touchScreen')) layouts.push({ name: 'a finger\'s', width: 412, height: 915, ratio: 2, coarse: true });
      for (const layout of layouts) {
        const { page } = await open(layout);
        const canvas = await page.canvasBox();
        const png = await page.picture(canvas.width, canvas.height);
        const scale = png.width / canvas.width;
        const at = (x, y) => {
          const i = (Math.round(y) * png.width + Math.round(x)) * 4;
          return [png.data[i], png.data[i + 1], png.data[i + 2]];
        };
        const panel = [0xf0, 0xf0, 0xf0];
        const isPanel = (pixel) => pixel.every((channel, i) => Math.abs(channel - panel[i]) <= 2);
        const report = [];
        for (const control of controls.filter((c) => c.role !== 'image')) {
          const [x, y, width, height] = (await describeElement(page, await accessible(page, control.role, control.name))).box;
          const [left, top] = [(x - canvas.x) * scale, (y - canvas.y) * scale];
          const [right, bottom] = [left + width * scale - 1, top + height * scale - 1];
          const middle = [(left + right) / 2, (top + bottom) / 2];
          // From outside each side inward: the panel, then the control's edge.
          const sides = control.role === 'checkbox' ? [[[left, middle[1]], [1, 0]]]
            : [[[left, middle[1]], [1, 0]], [[right, middle[1]], [-1, 0]], [[middle[0], top], [0, 1]], [[middle[0], bottom], [0, -1]]];
          let least = 21;
          for (const [[ex, ey], [dx, dy]] of sides) {
            let [px, py] = [ex - 2 * dx, ey - 2 * dy];
            if (!isPanel(at(px, py))) continue;
            // The first pixels that are not the panel's, within a few device pixels.
            let steps = 0;
            while (isPanel(at(px, py)) && steps < 8 * scale + 4) {
              px += dx;
              py += dy;
              ++steps;
            }
            least = Math.min(least, Math.max(contrast(at(px, py), panel), contrast(at(px + dx, py + dy), panel)));
          }
          report.push(`${control.name} ${least.toFixed(2)}`);
          assert.ok(least >= 3, `${layout.name} layout, ${control.name}: its edge ${least.toFixed(2)} : 1 against the panel`);
        }
        console.log(`${engine.name}, ${layout.name} layout: edges against the panel: ${report.join(', ')}`);
        await close(page);
      }
    });

    // The browser takes the page's WebGL context away and gives it back (a restarted
    // graphics process, a phone short of memory): asked through WEBGL_lose_context.
    const losses = [
      { name: 'while running', running: true },
      { name: 'while stopped', running: false },
    ];
    for (const loss of losses) {
      engineTest(`a lost graphics context ${loss.name} comes back with the same picture and working controls`, async () => {
        const { page } = await open();
        await page.evaluate(`() => {
          window.kantenrollerErrors = [];
          addEventListener('error', (event) => kantenrollerErrors.push(String(event.message)));
          addEventListener('unhandledrejection', (event) => kantenrollerErrors.push(String(event.reason)));
          return true;
        }`);
        const parameters = { ...defaults, corners: 6 };
        await type(page, at.corners, '6');
        assert.equal(await waitForTicks(page, parameters, 0), 0);
        if (loss.running) {
          await click(page, at.startStop);
          await sleep(500);
        }
        assert.equal(await page.evaluate(`() => {
          const canvas = document.getElementById('qtcanvas');
          const gl = canvas.getContext('webgl2') ?? canvas.getContext('webgl');
          window.kantenrollerLoss = gl?.getExtension('WEBGL_lose_context');
          if (!kantenrollerLoss) return 'no WEBGL_lose_context';
          kantenrollerLoss.loseContext();
          return 'lost';
        }`), 'lost');
        await sleep(1500);
        const lost = await page.evaluate(`() => ({
          message: document.getElementById('status').hidden ? '' : document.getElementById('message').textContent,
          isLost: (document.getElementById('qtcanvas').getContext('webgl2')
            ?? document.getElementById('qtcanvas').getContext('webgl')).isContextLost() })`);
        assert.deepEqual(lost, { message: 'Die Grafik wird wiederhergestellt …', isLost: true });
        const restored = Date.now();
        await page.evaluate('() => { kantenrollerLoss.restoreContext(); return true; }');
        if (loss.running) {
          // Stopped a second later, on a frame that holds all the ticks run meanwhile.
          await sleep(1000);
          await click(page, at.startStop);
          // As for a tap: the click may reach the page a tick after the action returns.
          await sleep(300);
          const ticks = await waitForTicks(page, parameters, 2000);
          assert.ok(ticks > 250, `${ticks} ticks: the animation went on while the context was lost`);
          await sleep(300);
          assert.equal(await waitForTicks(page, parameters, 2000, 1), ticks);
        } else {
          assert.equal(await waitForTicks(page, parameters, 0), 0);
          console.log(`${engine.name}: the picture back ${Date.now() - restored} ms after the context`);
        }
        assert.equal(await page.evaluate('() => document.getElementById("status").hidden'), true);
        await click(page, at.reset);
        await type(page, at.size, '90');
        assert.equal(await waitForTicks(page, { ...parameters, size: 90 }, 0), 0);
        assert.deepEqual(await page.evaluate('() => kantenrollerErrors'), []);
        await close(page);
      });
    }

    engineTest('a background tab spends almost nothing and is exact when shown again', async (t) => {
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
      const ticks = await waitForTicks(page, defaults, 1000);
      console.log(`${engine.name}: ${ticks} ticks in all, the hidden ones among them`);
      // More than the two seconds shown: the hidden ticks were caught up, not lost.
      assert.ok(ticks > 250, `${ticks} ticks`);
      await close(page);
    });

    // Minutes in the background, as the page's clock sees them (its time moved on while
    // hidden): shown again, it runs one wakeup's ticks of them, as on the desktop after a
    // suspended machine, and answers at once.
    engineTest('after minutes in the background it catches up a bounded stretch and answers at once', async (t) => {
      const { page } = await open();
      await click(page, at.reset);
      await click(page, at.startStop);
      await sleep(500);
      await page.hide();
      await sleep(1000);
      await page.evaluate(`() => {
        const now = performance.now.bind(performance);
        performance.now = () => now() + 5 * 60 * 1000;
        return true;
      }`);
      await sleep(1000);
      await page.show();
      await sleep(500);
      await click(page, at.startStop);
      const ticks = await waitForTicks(page, defaults, 2000);
      console.log(`${engine.name}: ${ticks} ticks after five minutes in the background`);
      // About 300 ticks of the seconds that passed; the five minutes would be 30000.
      assert.ok(ticks > 250 && ticks < 1000, `${ticks} ticks`);
      await click(page, at.reset);
      // The reset frame before anything is typed. WebKitGTK's WebDriver once lost this
      // click in a whole run (not since, alone): it is given once more, saying so.
      try {
        await waitForTicks(page, defaults, 0, 3);
      } catch {
        t.diagnostic(`${engine.name}: the reset click after the page was shown again not seen; clicked again`);
        await click(page, at.reset);
        assert.equal(await waitForTicks(page, defaults, 0), 0);
      }
      await type(page, at.corners, '5');
      assert.equal(await waitForTicks(page, { ...defaults, corners: 5 }, 0), 0);
      await close(page);
    });

    engineTest('back from another page, the picture and the controls are as they were or start afresh', async () => {
      const { page } = await open();
      const parameters = { ...defaults, corners: 7 };
      await type(page, at.corners, '7');
      assert.equal(await waitForTicks(page, parameters, 0), 0);
      await page.evaluate(`() => {
        window.kantenrollerShown = [];
        addEventListener('pageshow', (event) => kantenrollerShown.push(event.persisted));
        return true;
      }`);
      await page.goto(`${origin}/LICENSE.txt`);
      // As the browser's back button: history, not an automation's navigation, which
      // waits for a load that a page from the back/forward cache does not have.
      await page.evaluate('() => { setTimeout(() => history.back(), 0); return true; }');
      // Asked while the page comes back from the back/forward cache, WebKitGTK's WebDriver
      // now and then never answers (one run in four here): the way back is given a second.
      await sleep(1000);
      const deadline = Date.now() + 30000;
      while (!(await page.evaluate('() => Boolean(document.getElementById("qtcanvas"))').catch(() => false))) {
        assert.ok(Date.now() < deadline, 'the page did not come back');
        await sleep(100);
      }
      const shown = await page.evaluate('() => window.kantenrollerShown ?? null');
      // From the back/forward cache, the page is as it was left; otherwise it loaded anew.
      const kept = Array.isArray(shown) && shown.includes(true);
      console.log(`${engine.name}: back ${kept ? 'from the back/forward cache' : 'loaded anew'}`);
      const now = kept ? parameters : defaults;
      assert.equal(await waitForTicks(page, now, 0), 0);
      await type(page, at.size, '100');
      assert.equal(await waitForTicks(page, { ...now, size: 100 }, 0), 0);
      await close(page);
    });

    engineTest('after an item of a field\'s menu is chosen, typed keys go to the field', async (t) => {
      if (cannot(t, 'rightClick')) return;
      const { page } = await open();
      const { x, y } = await onPage(page, at.offset);
      await page.rightClick(x, y);
      await sleep(500);
      await click(page, at.offsetSelectAll);
      await page.typeOver('0');
      assert.equal(await waitForTicks(page, { ...defaults, offset: 0 }, 0), 0);
      await close(page);
    });

    // The window dragged to a screen of another ratio and back; browser zoom does the
    // same and resizes the page too.
    engineTest('a changed device pixel ratio leaves the picture exact at the new one and the controls working', async (t) => {
      if (cannot(t, 'ratioChange')) return;
      const { page } = await open();
      let parameters = { ...defaults, corners: 6 };
      await type(page, at.corners, '6');
      assert.equal(await waitForTicks(page, parameters, 0), 0);
      // 0.8: a browser zoomed out to 80 % on a screen of one device pixel per CSS pixel.
      for (const ratio of [2, 0.8, 1]) {
        await page.setRatio(ratio);
        page.view = await viewOf(page, ratio);
        assert.equal(await waitForTicks(page, parameters, 0), 0, `at ${ratio}`);
        parameters = { ...parameters, size: parameters.size + 10 };
        await type(page, at.size, String(parameters.size));
        assert.equal(await waitForTicks(page, parameters, 0), 0, `typed at ${ratio}`);
      }
      await close(page);
    });

    engineTest('after the first visit it starts without a network', async () => {
      const own = await serve();
      const url = `http://127.0.0.1:${own.address().port}`;
      const { page } = await open({ url });
      await page.evaluate('() => navigator.serviceWorker.ready.then(() => true)');
      await new Promise((resolve) => { own.close(resolve); own.closeAllConnections?.(); });
      await page.reload();
      assert.equal(await waitForTicks(page, defaults, 0), 0);
      // Where the engine routes requests itself, the page came from the cache without
      // waiting for the worker to start.
      const source = await page.evaluate(`() => {
        const [navigation] = performance.getEntriesByType('navigation');
        return 'workerFinalSourceType' in navigation ? navigation.workerFinalSourceType : null;
      }`);
      assert.ok(source === null || source === 'cache', `the page came from "${source}"`);
      await close(page);
    });

    engineTest('where the browser gives the page no WebGL, the page says that the program cannot start', async () => {
      const without = await engine.start({ webgl: false });
      try {
        const page = await without.open({ width: 1100, height: 700, ratio: 1 });
        await page.goto(`${origin}/`);
        const said = () => page.evaluate(`() => document.getElementById('status').hidden ? ''
          : document.getElementById('message').textContent`);
        let text = await said();
        for (const deadline = Date.now() + 30000; !text.startsWith('Kantenroller konnte nicht starten')
          && Date.now() < deadline; text = await said()) await sleep(100);
        assert.match(text, /^Kantenroller konnte nicht starten: /);
      } finally {
        await without.close();
      }
    });
  });
}
