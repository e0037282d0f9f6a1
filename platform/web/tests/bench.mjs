// Figures of the browser version: download sizes (gzipped as a server would send them), the time
// from opening the page to the game's first frame, and frames per second of the home screen's
// demonstration in headless Chromium on SwiftShader, at 1024 x 768 and at twice that.
//   node bench.mjs WEB_DIR
import {readFileSync} from 'node:fs';
import {gzipSync} from 'node:zlib';
import {join, resolve} from 'node:path';
import {serve, launch} from './browser.mjs';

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
} finally {
  await close();
  server.close();
}
