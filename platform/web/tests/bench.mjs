// Figures of the browser version: download sizes (gzipped as a server would send them), the time
// from opening the page to the game's first frame, and frames per second of the home screen's
// demonstration in headless Chromium on SwiftShader, at 1024 x 768 and at twice that; and the work
// of one frame on each screen the browser test pictures.
//   node bench.mjs WEB_DIR
import {readFileSync} from 'node:fs';
import {gzipSync} from 'node:zlib';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {serve, launch} from './browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.argv[2] || 'build-web');
const size = files => files.reduce((n, f) => n + gzipSync(readFileSync(join(webDir, f)), {level: 9}).length, 0);
const kb = n => (n / 1024).toFixed(0) + ' KiB';
console.log(`download: page + script + program ${kb(size(['index.html', 'tidyhome_page.js', 'tidyhome.js', 'tidyhome.wasm']))} ` +
            `gzipped (tidyhome.wasm ${kb(size(['tidyhome.wasm']))}), pack.tar ${kb(size(['pack.tar']))} gzipped ` +
            `(${kb(readFileSync(join(webDir, 'pack.tar')).length)} as it is)`);

const server = await serve(webDir);
const {browser, close} = await launch();
try {
  for (const scale of [1, 2]) {
    const page = await browser.newPage();
    await page.setViewport({width: 1024, height: 768, deviceScaleFactor: scale});
    await page.goto(server.url + '?seed=1&interstitial-ready-after=0');
    await page.waitForFunction(() => window.tidyhome && window.tidyhome.firstFrameMs !== null, {timeout: 30000});
    const first = await page.evaluate(() => window.tidyhome.firstFrameMs);
    // The home screen comes once the loading screen has counted to 100 %.
    await page.waitForFunction(() => window.tidyhome.frames() > 0 && performance.now() > 11000, {timeout: 60000, polling: 200});
    const [f0, t0] = await page.evaluate(() => [window.tidyhome.frames(), performance.now()]);
    await new Promise(r => setTimeout(r, 5000));
    const [f1, t1] = await page.evaluate(() => [window.tidyhome.frames(), performance.now()]);
    console.log(`${1024 * scale}x${768 * scale}: first frame ${first.toFixed(0)} ms after the page opened; ` +
                `home screen ${((f1 - f0) / ((t1 - t0) / 1000)).toFixed(1)} frames per second`);
    await page.close();
  }
  // Milliseconds of work per frame (a step and its drawing, waited for) at each shot of play.script,
  // the moments the browser test compares: the screens' costs side by side.
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 768, deviceScaleFactor: 1});
  await page.goto(server.url + '?seed=1&step=manual&overlay=0');
  await page.waitForFunction(() => window.tidyhome && window.tidyhome.ready, {timeout: 30000});
  const cdp = await page.createCDPSession();
  const lines = readFileSync(join(here, 'play.script'), 'utf8').split('\n').map(l => l.replace(/#.*/, '').trim()).filter(l => l);
  let sent = 0;
  for (const l of lines) {
    const w = l.split(/\s+/);
    const frame = Math.ceil(Number(w[1]) * 60 - 3e-4);
    const kind = w[2];
    const target = kind === 'shot' || kind === 'dump' || kind === 'quit' ? frame : Math.max(frame, 1) - 1;
    await page.evaluate(t => { const n = t - window.tidyhome.frames(); if (n > 0) window.tidyhome.step(n); }, target);
    if (kind === 'shot') {
      const ms = await page.evaluate(() => {
        const gl = Module.ctx, px = new Uint8Array(4), times = [];
        for (let i = 0; i < 30; ++i) {
          const t = performance.now();
          window.tidyhome.step(1, true);
          gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);
          times.push(performance.now() - t);
        }
        times.sort((a, b) => a - b);
        return times[15];
      });
      console.log(`${w[3].replace('.png', '')}: ${ms.toFixed(1)} ms of work per frame (median of 30) at 1024x768`);
    }
    if (kind === 'quit') break;
    if (kind === 'down' || kind === 'move' || kind === 'up') {
      const x = Number(w[3]), y = 768 - Number(w[4]);
      const type = kind === 'down' ? 'touchStart' : kind === 'move' ? 'touchMove' : 'touchEnd';
      cdp.send('Input.dispatchTouchEvent', {type, touchPoints: kind === 'up' ? [] : [{x, y, id: 0}]});
      ++sent;
      await page.waitForFunction(n => window.tidyhome.inputs >= n, {polling: 'raf'}, sent);
    }
  }
  await page.close();
} finally {
  await close();
  server.close();
}
