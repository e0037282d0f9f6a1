// Chromium for the web tests: found on PATH (or $CHROMIUM), started headless with WebGL on
// SwiftShader, with a fresh profile, and a static server for build-web/.
import {createServer} from 'node:http';
import {readFile, mkdtemp, rm, stat} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join, extname, normalize} from 'node:path';
import {execFileSync} from 'node:child_process';
import puppeteer from 'puppeteer-core';

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  return null;
}

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.tar': 'application/x-tar'};

// Serves `dir` on 127.0.0.1 at a free port; `missing` names files answered 404, `damaged` files
// with bytes changed at `damagedAt`.
export async function serve(dir, {missing = [], damaged = [], damagedAt = 100} = {}) {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^\/+/, '');
    const name = path || 'index.html';
    if (missing.includes(name) || name.includes('..')) { res.writeHead(404); res.end(); return; }
    try {
      let body = await readFile(join(dir, name));
      if (damaged.includes(name)) {
        body = Buffer.from(body);
        for (let i = 0; i < 16; ++i) body[damagedAt + i] ^= 0x5a;
      }
      res.writeHead(200, {'Content-Type': types[extname(name)] || 'application/octet-stream',
                          'Content-Length': body.length});
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise(r => server.listen(0, '127.0.0.1', r));
  return {url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close()};
}

export async function launch({width = 1024, height = 768} = {}) {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH (set CHROMIUM)');
  const profile = await mkdtemp(join(tmpdir(), 'tidyhome-chromium-'));
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--disable-quic', `--user-data-dir=${profile}`,
                `--window-size=${width},${height}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath, args, headless: true, defaultViewport: null,
                                          userDataDir: profile});
  const close = async () => {
    await browser.close();
    await rm(profile, {recursive: true, force: true});
  };
  return {browser, close};
}
