// SPDX-License-Identifier: GPL-3.0-or-later
// A site served from a folder on a free local port, for the page's benchmarks: the types a
// browser needs to stream the module and run the service worker, nothing else.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Resolves to the running server; its address is http://127.0.0.1:PORT/.
export function serve(site) {
  const server = http.createServer((request, response) => {
    const file = path.join(site, new URL(request.url, 'http://localhost').pathname.replace(/\/$/, '/index.html'));
    if (!file.startsWith(site) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}
