// A static file server for the built site, on 127.0.0.1 only, that can be switched off the
// network (every request refused) to show the page keeps playing from its own cache, or made
// to refuse some of its files.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

function startSiteServer(root) {
  // `refused`: paths answered as a dropped connection, as a network that fails one download.
  const state = { offline: false, refused: new Set(), served: [] };
  const server = http.createServer((req, res) => {
    if (state.offline || state.refused.has(new URL(req.url, 'http://127.0.0.1').pathname)) {
      req.socket.destroy();
      return;
    }
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(root)) {
      res.writeHead(403).end();
      return;
    }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      state.served.push({ path: url.pathname, bytes: body.length });
      res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
      res.end(body);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      state.url = `http://127.0.0.1:${server.address().port}/`;
      state.close = () => new Promise((done) => { server.closeAllConnections(); server.close(done); });
      resolve(state);
    });
  });
}

module.exports = { startSiteServer };
