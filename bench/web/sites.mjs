// SPDX-License-Identifier: GPL-3.0-or-later
// The page's site and the bare window's, each served from its folder on a free local port,
// and the headless Chromium the page's benchmarks run them in.
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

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

// Both sites served and the browser started; close() ends all three.
export async function openSites(pageSite, bareSite) {
  const servers = await Promise.all([pageSite, bareSite].map((folder) => serve(path.resolve(folder))));
  const [pageUrl, bareUrl] = servers.map((server) => `http://127.0.0.1:${server.address().port}/`);
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    // Software WebGL: the machines this runs on may have no GPU.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const close = async () => {
    await browser.close();
    for (const server of servers) server.close();
  };
  return { browser, pageUrl, bareUrl, close };
}
