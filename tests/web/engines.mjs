// SPDX-License-Identifier: GPL-3.0-or-later
// The three browser engines the page is tested in, each behind the same small adapter:
//   start({ webgl })   -> a browser: { version, open(options), close() }, with WebGL
//                         turned off where webgl is false; WebKitGTK's also crashed() and
//                         restart(), for a page process that died under a test
//   open({ width, height, ratio, touch, phone, coarse }) -> a page: goto, reload, title,
//                         evaluate, canvasBox, picture, click, rightClick, tap, typeOver,
//                         press, accessible, turn, shorten, resize, hide, show, setRatio,
//                         forceColours, busy, close (rightClick, turn, shorten, setRatio,
//                         forceColours and busy where the engine's automation has them);
//                         coarse: a touch screen's pointer
// resize({ width, height, ratio }) makes the viewport another size (and, where the engine
// can, its device pixel ratio another), as a window resized or a browser zoomed does.
// leastWidth: the narrowest viewport the engine's automation can make, where it cannot
// make every one (it says why in cannot.narrow).
// accessible(role, name) finds an element by the role and name the browser's own
// accessibility gives it (Chromium's and Firefox's tree through puppeteer's ARIA query,
// WebKitGTK's WebDriver computed role and label) and returns its id, or null; press(key)
// presses a key on whatever has the focus ("Tab", "Shift+Tab", "Space", "Enter",
// "ArrowUp", "Alt+KeyT").
// Coordinates are CSS pixels of the page's viewport; picture(width, height, { x, y })
// returns the device pixels of width x height CSS pixels of the canvas, from its top left
// or from (x, y) of it, as a pngjs PNG; of a page that scrolls, a part in view.
//
// What an engine's automation cannot be asked, it says here, in `cannot`; the tests print
// it where they apply.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

import { PNG } from 'pngjs';
import puppeteer, { PredefinedNetworkConditions } from 'puppeteer-core';
import { Builder, By, Key } from 'selenium-webdriver';
import input from 'selenium-webdriver/lib/input.js';

// Waits for a line of a child's output that matches `pattern`; returns the match.
function awaitOutput(child, stream, pattern, what, seconds = 60) {
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error(`${what} did not start: ${text.slice(-500)}`)),
      seconds * 1000);
    child.once('exit', (code) => reject(new Error(`${what} ended (${code}): ${text.slice(-500)}`)));
    stream.on('data', (data) => {
      text += data;
      const match = text.match(pattern);
      if (match) {
        clearTimeout(timer);
        resolve(match);
      }
    });
  });
}

// A private X server for the engines that need a display: Firefox has WebGL only in a
// window, WebKitGTK has no headless mode. Large enough for a 1100 x 800 window at 2x.
export async function startXserver() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '2560x2048x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const [, display] = await awaitOutput(xvfb, xvfb.stdio[3], /(\d+)\n/, 'Xvfb', 30);
  return { display: `:${display}`, stop: () => xvfb.kill() };
}

function stopped(child) {
  return child.exitCode !== null ? Promise.resolve()
    : new Promise((resolve) => child.once('exit', resolve));
}

// Where width x height CSS pixels of the canvas, from (left, top) of it, are in device
// pixels of the document: engines put the canvas on the device pixel nearest its layout
// position.
async function devicePlace(evaluate, ratio, width, height, { x: left = 0, y: top = 0 } = {}) {
  const [x, y] = await evaluate(`() => {
    const box = document.getElementById('qtcanvas').getBoundingClientRect();
    return [box.x + scrollX, box.y + scrollY];
  }`);
  return { x: Math.round(x * ratio) + Math.round(left * ratio), y: Math.round(y * ratio) + Math.round(top * ratio),
    width: Math.round(width * ratio), height: Math.round(height * ratio) };
}

function cut(png, x, y, width, height) {
  const part = new PNG({ width, height });
  PNG.bitblt(png, part, x, y, width, height, 0, 0);
  return part;
}

// Puppeteer's page, shared by Chromium and Firefox.
function puppeteerPage(browser, page, ratio, extra = {}) {
  let other;
  const evaluate = (code) => page.evaluate(`(${code})()`);
  return {
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    title: () => page.title(),
    evaluate,
    canvasBox: () => page.$eval('#qtcanvas', (canvas) => {
      const box = canvas.getBoundingClientRect();
      return { x: box.x, y: box.y, width: box.width, height: box.height };
    }),
    picture: async (width, height, from) => {
      const place = await devicePlace(evaluate, ratio, width, height, from);
      // Engines round a clip to whole CSS pixels otherwise than they placed the canvas
      // (Firefox; Chromium at a fractional ratio): whole CSS pixels around the device
      // pixels wanted are taken, and those cut out here.
      const left = Math.floor(place.x / ratio);
      const top = Math.floor(place.y / ratio);
      const right = (place.x + place.width) / ratio;
      const bottom = (place.y + place.height) / ratio;
      const clip = { x: left, y: top, width: Math.ceil(right) - left, height: Math.ceil(bottom) - top };
      // Of the viewport as it is: a capture beyond it resizes the page for a moment (a
      // phone's, to its content's width), and the page lays the program out anew for that.
      const shot = PNG.sync.read(Buffer.from(await page.screenshot({ type: 'png', clip, captureBeyondViewport: false })));
      return cut(shot, place.x - left * ratio, place.y - top * ratio, place.width, place.height);
    },
    resize: async ({ width, height, ratio: to = ratio }) => {
      await page.setViewport({ ...page.viewport(), width, height, deviceScaleFactor: to });
      ratio = to;
    },
    // The screen's device pixel ratio changed under the page, as a window dragged to
    // another screen does.
    setRatio: async (to) => {
      await page.setViewport({ ...page.viewport(), deviceScaleFactor: to });
      // The page hears of it (a media query's change) when a frame is drawn, which
      // Chromium's headless emulation does for a screenshot, not for an animation frame.
      await page.screenshot({ type: 'png', clip: { x: 0, y: 0, width: 10, height: 10 }, captureBeyondViewport: false });
      await evaluate('() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))');
      ratio = to;
    },
    click: (x, y) => page.mouse.click(x, y),
    rightClick: (x, y) => page.mouse.click(x, y, { button: 'right' }),
    press: async (key) => {
      const keys = key.split('+');
      for (const held of keys.slice(0, -1)) await page.keyboard.down(held);
      await page.keyboard.press(keys.at(-1) === 'Space' ? ' ' : keys.at(-1));
      for (const held of keys.slice(0, -1).reverse()) await page.keyboard.up(held);
    },
    accessible: async (role, name) => {
      const found = await page.$$(`::-p-aria([name=${JSON.stringify(name)}][role="${role}"])`);
      return found.length === 1 ? found[0].evaluate((element) => element.id) : null;
    },
    tap: (x, y) => page.touchscreen.tap(x, y),
    // The device turned: the viewport's sides swapped, all else as it was.
    turn: async () => {
      const viewport = page.viewport();
      await page.setViewport({ ...viewport, width: viewport.height, height: viewport.width });
    },
    // The viewport's height alone changed, as an on-screen keyboard that shrinks the page does.
    shorten: async (height) => page.setViewport({ ...page.viewport(), height }),
    typeOver: async (text) => {
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyA');
      await page.keyboard.up('Control');
      await page.keyboard.type(text);
    },
    // Another tab in front of this one, and this one in front again.
    hide: async () => {
      other = await browser.newPage();
      await other.bringToFront();
    },
    show: async () => {
      await page.bringToFront();
      await other?.close();
      other = undefined;
    },
    close: async () => {
      await other?.close();
      await page.close();
    },
    ...extra,
  };
}

const androidChrome = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) '
  + 'Chrome/120.0.0.0 Mobile Safari/537.36';

// Headless Chromium; the page's benchmarks start it too. close() ends it. Where asked,
// without WebGL, as a browser that blocks the GPU is.
export async function launchChromium({ webgl = true } = {}) {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    // Software WebGL: the machines this runs on have no GPU.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      ...webgl ? [] : ['--disable-3d-apis']],
  });
  return { browser, close: () => browser.close() };
}

// The networks Chromium's developer tools emulate, by name ("Fast 4G", ...), for the benchmarks.
export { PredefinedNetworkConditions as chromiumNetworks };

const chromium = {
  name: 'Chromium',
  cannot: {},
  async start({ webgl = true } = {}) {
    const { browser } = await launchChromium({ webgl });
    return {
      version: await browser.version(),
      async open({ width, height, ratio, touch, phone }) {
        const page = await browser.newPage();
        await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: phone, hasTouch: touch });
        // A phone says it is one: Qt takes text from its on-screen keyboard as Android's.
        if (phone) await page.setUserAgent(androidChrome);
        const session = await page.createCDPSession();
        await session.send('Performance.enable');
        return puppeteerPage(browser, page, ratio, {
          // Seconds the page's main thread has worked so far.
          busy: async () => {
            const { metrics } = await session.send('Performance.getMetrics');
            return metrics.find((metric) => metric.name === 'TaskDuration').value;
          },
          // Windows' high contrast, as the page's media queries see it, or not.
          forceColours: (on) => session.send('Emulation.setEmulatedMedia',
            { features: [{ name: 'forced-colors', value: on ? 'active' : 'none' }] }),
        });
      },
      close: () => browser.close(),
    };
  },
};

// Firefox on its own X server with a fresh profile, through WebDriver BiDi; the page's
// benchmarks start it too; where asked, with WebGL turned off. close() ends the browser
// and the server and removes the profile.
// Where asked, with a touch screen for its pointer: the media queries a phone answers
// ("pointer: coarse") and touch events.
export async function launchFirefox({ webgl = true, touch = false } = {}) {
  const x = await startXserver();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kantenroller-firefox-'));
  // No first-run pages, no updates, no reports: a browser that does only what it is told.
  fs.writeFileSync(path.join(profile, 'user.js'), [
    'user_pref("browser.shell.checkDefaultBrowser", false);',
    'user_pref("browser.startup.homepage_override.mstone", "ignore");',
    'user_pref("datareporting.policy.dataSubmissionEnabled", false);',
    'user_pref("app.update.auto", false);',
    'user_pref("browser.tabs.warnOnClose", false);',
    ...webgl ? [] : ['user_pref("webgl.disabled", true);'],
    ...touch ? ['user_pref("ui.primaryPointerCapabilities", 1);', 'user_pref("ui.allPointerCapabilities", 1);',
      'user_pref("dom.w3c_touch_events.enabled", 1);'] : [],
    '',
  ].join('\n'));
  const child = spawn('firefox-esr', ['--remote-debugging-port', '0', '--profile', profile,
    '--new-instance', '--no-remote', 'about:blank'],
  { stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, DISPLAY: x.display, MOZ_CRASHREPORTER_DISABLE: '1' } });
  let browser;
  try {
    const [, endpoint] = await awaitOutput(child, child.stderr, /WebDriver BiDi listening on (ws:\/\/\S+)/, 'Firefox');
    browser = await puppeteer.connect({ browserWSEndpoint: `${endpoint}/session`, protocol: 'webDriverBiDi' });
  } catch (error) {
    child.kill();
    x.stop();
    throw error;
  }
  return {
    browser,
    async close() {
      await browser.close().catch(() => {});
      child.kill();
      await stopped(child);
      x.stop();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

const firefox = {
  name: 'Firefox',
  cannot: {
    busy: 'Firefox\'s WebDriver BiDi reports no time the page has worked',
    phone: 'Firefox\'s WebDriver BiDi sets a narrow viewport with touch, but no phone\'s meta-viewport handling',
    layoutShift: 'Firefox reports no layout shifts (the Layout Instability API is Chromium\'s)',
    forcedColours: 'Firefox\'s WebDriver BiDi emulates no forced colours',
    sound: 'Firefox under WebDriver BiDi keeps the audio context a key press made suspended, with or without a sound server and autoplay allowed',
  },
  async start({ webgl = true } = {}) {
    const { browser, close } = await launchFirefox({ webgl });
    // A touch screen's pointer is set when Firefox starts: a second one has it.
    let touchScreen;
    return {
      version: await browser.version(),
      async open({ width, height, ratio, touch, coarse }) {
        if (coarse) touchScreen ??= await launchFirefox({ webgl, touch: true });
        const owner = coarse ? touchScreen.browser : browser;
        const page = await owner.newPage();
        await page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: touch });
        return puppeteerPage(owner, page, ratio);
      },
      async close() {
        await touchScreen?.close();
        await close();
      },
    };
  },
};

// WebKitGTK's MiniBrowser through its WebDriver, on the X server display, at a device
// pixel ratio of its display's (GDK_SCALE); each session a fresh browser; where asked,
// with WebGL turned off. The page's benchmarks start it too. close() ends the session and
// the driver.
export async function launchWebKit(display, ratio, { webgl = true } = {}) {
  const multiarch = execFileSync('dpkg-architecture', ['-qDEB_HOST_MULTIARCH'], { encoding: 'utf8' }).trim();
  const binary = `/usr/lib/${multiarch}/webkit2gtk-4.1/MiniBrowser`;
  const child = spawn('WebKitWebDriver', ['--port=0'], {
    stdio: ['ignore', 'pipe', 'pipe'],
    env: { ...process.env, DISPLAY: display, GDK_SCALE: String(ratio), GDK_BACKEND: 'x11' },
  });
  const port = await awaitPort(child);
  const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': { binary, args: ['--automation', ...webgl ? [] : ['--enable-webgl=false']] },
  }).build();
  return {
    driver,
    version: (await driver.getCapabilities()).get('browserVersion'),
    async close() {
      await driver.quit().catch(() => {});
      child.kill();
      await stopped(child);
    },
  };
}

// WebKitGTK's MiniBrowser through its WebDriver. One window, one page at a time; the
// device pixel ratio is the display's, so a page at another ratio gets its own browser.
const webkit = {
  name: 'WebKitGTK',
  cannot: {
    busy: 'WebKitGTK\'s WebDriver reports no time the page has worked',
    phone: 'WebKitGTK\'s WebDriver has no phone emulation (no meta-viewport handling)',
    touchScreen: 'WebKitGTK\'s WebDriver has no touch screen to emulate (no coarse pointer, no touch events)',
    layoutShift: 'WebKitGTK reports no layout shifts (the Layout Instability API is Chromium\'s)',
    fractionalRatio: 'WebKitGTK\'s device pixel ratio is its display\'s, in whole numbers (GDK_SCALE)',
    ratioChange: 'WebKitGTK\'s device pixel ratio is its display\'s, set when it starts (GDK_SCALE)',
    rightClick: 'after a right click WebKitGTK\'s WebDriver sends no pointer events, only clicks with the right button held',
    forcedColours: 'WebKitGTK\'s WebDriver emulates no forced colours',
    narrow: 'MiniBrowser\'s window is never narrower than its toolbar, 447 pixels: the sweep\'s narrower screens are left out',
  },
  leastWidth: 447,
  async start({ webgl = true } = {}) {
    const x = await startXserver();
    let session;

    async function startSession(ratio) {
      return { ...await launchWebKit(x.display, ratio, { webgl }), ratio };
    }
    async function endSession() {
      if (!session) return;
      await session.close();
      session = undefined;
    }
    session = await startSession(1);

    return {
      version: `WebKitGTK/${session.version}`,
      async open({ width, height, ratio }) {
        if (session.ratio !== ratio) {
          await endSession();
          session = await startSession(ratio);
        }
        const { driver } = session;
        ratio = session.ratio;
        // The window's size; the viewport is that less MiniBrowser's own toolbar.
        const { height: viewport } = await driver.executeScript('return { height: window.innerHeight }')
          .catch(() => ({ height: 0 }));
        const { height: outer } = await driver.manage().window().getRect();
        await driver.manage().window().setRect({ width, height: height + Math.max(0, outer - viewport) });
        const canvas = () => driver.findElement(By.id('qtcanvas'));
        const pointer = (type) => new input.Pointer(type, type === 'finger' ? input.Pointer.Type.TOUCH : input.Pointer.Type.MOUSE);
        const press = async (type, x, y) => {
          const device = pointer(type);
          await driver.actions({ async: true }).insert(device,
            device.move({ origin: input.Origin.VIEWPORT, x: Math.round(x), y: Math.round(y) }),
            device.press(), device.release()).perform();
        };
        let main;
        return {
          goto: (url) => driver.get(url),
          reload: () => driver.navigate().refresh(),
          title: () => driver.getTitle(),
          evaluate: (code) => driver.executeScript(`return (${code})()`),
          canvasBox: async () => driver.executeScript(`const box = arguments[0].getBoundingClientRect();
            return { x: box.x, y: box.y, width: box.width, height: box.height };`, await canvas()),
          // WebKitGTK's screenshots hold the viewport only (and its screenshot of the
          // canvas element came back with the top rows black): the picture is put
          // together from the viewport's, scrolled over the canvas where it is larger.
          picture: async (width, height, from) => {
            const evaluate = (code) => driver.executeScript(`return (${code})()`);
            const place = await devicePlace(evaluate, ratio, width, height, from);
            const picture = new PNG({ width: place.width, height: place.height });
            const scroll = await evaluate('() => [scrollX, scrollY]');
            for (let y = 0; y < place.height;) {
              let rows = place.height - y;
              for (let x = 0; x < place.width;) {
                await driver.executeScript('window.scrollTo(arguments[0], arguments[1])',
                  Math.floor((place.x + x) / ratio), Math.floor((place.y + y) / ratio));
                const [left, top] = (await evaluate('() => [scrollX, scrollY]')).map((v) => v * ratio);
                const shot = PNG.sync.read(Buffer.from(await driver.takeScreenshot(), 'base64'));
                const columns = Math.min(place.width - x, shot.width - (place.x + x - left));
                rows = Math.min(place.height - y, shot.height - (place.y + y - top));
                PNG.bitblt(shot, picture, place.x + x - left, place.y + y - top, columns, rows, x, y);
                x += columns;
              }
              y += rows;
            }
            await driver.executeScript('window.scrollTo(arguments[0], arguments[1])', ...scroll);
            return picture;
          },
          click: (x, y) => press('mouse', x, y),
          tap: (x, y) => press('finger', x, y),
          // The window resized; its device pixel ratio is the display's.
          resize: async ({ width: wide, height: tall }) => {
            const inner = await driver.executeScript('return window.innerHeight');
            const { height: whole } = await driver.manage().window().getRect();
            await driver.manage().window().setRect({ width: wide, height: tall + Math.max(0, whole - inner) });
          },
          typeOver: (text) => driver.actions({ async: true })
            .keyDown(Key.CONTROL).sendKeys('a').keyUp(Key.CONTROL).sendKeys(text).perform(),
          press: async (key) => {
            const named = { Tab: Key.TAB, Space: Key.SPACE, Enter: Key.ENTER, ArrowUp: Key.ARROW_UP,
              ArrowDown: Key.ARROW_DOWN, Shift: Key.SHIFT, Alt: Key.ALT };
            // A letter's key by its code ("KeyT"), as puppeteer names it.
            const keys = key.split('+').map((part) => named[part] ?? part.replace(/^Key/, '').toLowerCase());
            let actions = driver.actions({ async: true });
            for (const held of keys.slice(0, -1)) actions = actions.keyDown(held);
            actions = actions.sendKeys(keys.at(-1));
            for (const held of keys.slice(0, -1).reverse()) actions = actions.keyUp(held);
            await actions.perform();
          },
          accessible: async (role, name) => {
            let found = null;
            for (const element of await driver.findElements(By.css('#accessible > *'))) {
              if (await element.getAriaRole() === role && await element.getAccessibleName() === name) {
                if (found) return null;
                found = await element.getAttribute('id');
              }
            }
            return found;
          },
          hide: async () => {
            main = await driver.getWindowHandle();
            await driver.switchTo().newWindow('tab');
          },
          // Switching back to a tab does not bring it to the front in MiniBrowser;
          // closing the one in front does.
          show: async () => {
            await driver.close();
            await driver.switchTo().window(main);
          },
          close: () => driver.get('about:blank'),
        };
      },
      // Whether the page's process died: the session no longer runs a script.
      async crashed() {
        return !(await session.driver.executeScript('return true').catch(() => false));
      },
      async restart() {
        const { ratio } = session;
        await endSession();
        session = await startSession(ratio);
      },
      async close() {
        await endSession();
        x.stop();
      },
    };
  },
};

// WebKitWebDriver says nothing when it listens; its port is asked of the system instead.
async function awaitPort(child) {
  const deadline = Date.now() + 30000;
  while (Date.now() < deadline) {
    const port = listeningPort(child.pid);
    if (port) return port;
    if (child.exitCode !== null) break;
    await sleep(50);
  }
  throw new Error('WebKitWebDriver did not start');
}

function listeningPort(pid) {
  let sockets;
  try {
    sockets = new Set(fs.readdirSync(`/proc/${pid}/fd`).map((fd) => {
      try { return fs.readlinkSync(`/proc/${pid}/fd/${fd}`); } catch { return ''; }
    }).filter((link) => link.startsWith('socket:[')).map((link) => link.slice(8, -1)));
  } catch {
    return 0;
  }
  for (const table of ['/proc/net/tcp', '/proc/net/tcp6']) {
    for (const line of fs.readFileSync(table, 'utf8').split('\n').slice(1)) {
      const fields = line.trim().split(/\s+/);
      // State 0A is LISTEN.
      if (fields.length > 9 && fields[3] === '0A' && sockets.has(fields[9]))
        return parseInt(fields[1].split(':')[1], 16);
    }
  }
  return 0;
}

const all = { chromium, firefox, webkit };
// KANTENROLLER_BROWSERS picks some ("chromium firefox"); all three by default.
export const engines = (process.env.KANTENROLLER_BROWSERS ?? 'chromium firefox webkit')
  .split(/[\s,]+/).filter(Boolean).map((name) => {
    if (!all[name]) throw new Error(`no browser engine "${name}" (${Object.keys(all).join(', ')})`);
    return all[name];
  });
