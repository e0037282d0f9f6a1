// The browser build in a real Chromium: plays play.script with touches sent through the DevTools
// protocol and checks that the game's trace equals the headless runtime's for the same script,
// line for line; that each shot matches the headless shot of the same moment; that sound is
// asked for in the trace's order and nothing sounds before the first touch; and that a missing or
// damaged pack is named on the page.
//   node browser_test.mjs WEB_DIR TIDYHOME OUT_DIR
// Exit 77 (skipped) when there is no browser build or no Chromium.
import {spawnSync} from 'node:child_process';
import {existsSync, mkdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {join, dirname, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [webDir, tidyhome, outDir] = process.argv.slice(2).map(p => resolve(p));
const scriptFile = join(here, 'play.script');
// A pixel of one shot agrees with the other when no colour channel lies more than 32 outside the
// colours around the same place in the other: the renderers put edges a fraction of a pixel apart,
// and the headless one samples turned pictures without smoothing. At most one pixel in a thousand
// may disagree (a missing, misplaced or wrongly blended picture makes far more).
const kTolerance = 32;
const kDisagreeing = 1 / 1000;

if (!existsSync(join(webDir, 'tidyhome.wasm'))) { console.log('skipped: no browser build in ' + webDir); process.exit(77); }
if (!existsSync(join(here, 'node_modules', 'puppeteer-core'))) {
  console.log('skipped: no node packages (platform/web/tests/install.sh)');
  process.exit(77);
}
const {serve, launch, findChromium} = await import('./browser.mjs');
if (!findChromium()) { console.log('skipped: no chromium'); process.exit(77); }

let failures = 0;
const check = (ok, what) => { if (!ok) { ++failures; console.log('FAIL: ' + what); } else console.log('ok: ' + what); };

// --- the script, as the headless runtime reads it -------------------------------------------
function frameAt(t) { return Math.ceil(t * 60 - 3e-4); }
const commands = readFileSync(scriptFile, 'utf8').split('\n')
  .map(l => l.replace(/#.*/, '').trim()).filter(l => l)
  .map(l => { const w = l.split(/\s+/); return {frame: frameAt(Number(w[1])), kind: w[2], args: w.slice(3)}; });
const acts = new Set(['dump', 'shot', 'quit']);

// --- headless -------------------------------------------------------------------------------
rmSync(outDir, {recursive: true, force: true});
mkdirSync(join(outDir, 'headless'), {recursive: true});
mkdirSync(join(outDir, 'browser'), {recursive: true});
const headless = spawnSync(tidyhome, ['--headless', '--script', scriptFile, '--trace', join(outDir, 'headless.trace'),
                                      '--seed', '1', '--settings', join(outDir, 'no-settings-yet')],
                           {cwd: join(outDir, 'headless'), encoding: 'utf8'});
if (headless.status !== 0) { console.log('headless run failed: ' + (headless.stderr || headless.error)); process.exit(1); }
const expected = readFileSync(join(outDir, 'headless.trace'), 'utf8').split('\n').filter(l => l);

// --- the browser ----------------------------------------------------------------------------
const server = await serve(webDir);
const {browser, close} = await launch();
try {
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 768, deviceScaleFactor: 1});
  const cdp = await page.createCDPSession();
  const trace = [];
  let firstTouchAudio = -1;
  page.on('console', m => {
    const t = m.text();
    if (t.startsWith('tidyhome-trace ')) trace.push(t.slice(15));
    else if (/error|cannot/i.test(t)) console.log('page: ' + t);
  });
  page.on('pageerror', e => console.log('page error: ' + e.message));
  await page.goto(server.url + '?seed=1&trace=1&step=manual&overlay=0');
  await page.waitForFunction(() => window.tidyhome && (window.tidyhome.ready || window.tidyhome.failed()),
                             {timeout: 20000});
  check(await page.evaluate(() => !window.tidyhome.failed()), 'the page starts the game');

  const frames = () => page.evaluate(() => window.tidyhome.frames());
  const stepTo = async target => {
    const n = target - await frames();
    if (n > 0) await page.evaluate(k => window.tidyhome.step(k), n);
  };
  const point = args => ({x: Number(args[0]), y: 768 - Number(args[1])});
  // Moves reach the page at its next animation frame; the game's frame must not run before.
  let sent = 0;
  const touch = async (type, touchPoints) => {
    // Not waiting for the protocol's answer, which comes a frame later than the event.
    cdp.send('Input.dispatchTouchEvent', {type, touchPoints}).catch(e => console.log('touch: ' + e.message));
    ++sent;
    await page.waitForFunction(n => window.tidyhome.inputs >= n, {polling: 'raf'}, sent);
  };
  const t0 = Date.now();
  let shots = [];
  for (const c of commands) {
    if (acts.has(c.kind)) {
      await stepTo(c.frame);
      if (c.kind === 'quit') break;
      if (c.kind === 'dump') await page.evaluate(() => window.tidyhome.dump());
      if (c.kind === 'shot') {
        const result = await compareShot(page, join(outDir, 'headless', c.args[0]));
        if (result.png) writeFileSync(join(outDir, 'browser', c.args[0]), Buffer.from(result.png.split(',')[1], 'base64'));
        shots.push({name: c.args[0], result});
      }
      continue;
    }
    await stepTo(Math.max(c.frame, 1) - 1);
    switch (c.kind) {
      case 'down':
        if (firstTouchAudio < 0) firstTouchAudio = await page.evaluate(() => Module.tidyhomeAudioLog.length);
        await touch('touchStart', [{...point(c.args), id: 0}]);
        break;
      case 'move':
        await touch('touchMove', [{...point(c.args), id: 0}]);
        break;
      case 'up':
        await touch('touchEnd', []);
        break;
      case 'cancel':
        await touch('touchCancel', []);
        break;
      case 'key':
        await cdp.send('Input.dispatchKeyEvent', {type: 'keyDown', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27});
        await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27});
        break;
      case 'background':
        await page.evaluate(() => window.tidyhome.background());
        break;
      case 'foreground':
        await page.evaluate(() => window.tidyhome.foreground());
        break;
      case 'host': {
        const [what, v] = c.args;
        const value = what === 'banner-height' ? Number(v)
                    : what === 'reward' ? ['loaded', 'failed', 'earned'].indexOf(v)
                    : (v === 'yes' || v === 'pass' ? 1 : 0);
        await page.evaluate((w, x) => window.tidyhome.hostControl(w, x), what, value);
        break;
      }
    }
  }
  await page.evaluate(() => window.tidyhome.end());
  console.log(`played ${commands.length} commands in ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  await page.waitForFunction(() => true);
  for (let i = 0; i < 50 && trace[trace.length - 1] !== expected[expected.length - 1]; ++i)
    await new Promise(r => setTimeout(r, 100));

  // The trace, line for line.
  let firstDiff = -1;
  for (let i = 0; i < Math.max(trace.length, expected.length); ++i)
    if (trace[i] !== expected[i]) { firstDiff = i; break; }
  if (firstDiff >= 0)
    console.log(`trace line ${firstDiff + 1}: browser "${trace[firstDiff]}", headless "${expected[firstDiff]}"`);
  check(firstDiff < 0, `the browser's trace equals the headless one (${expected.length} lines)`);

  // The pictures.
  for (const s of shots) {
    console.log(`shot ${s.name}: largest difference ${s.result.max} per pixel, ${s.result.near} beyond the ` +
                `colours around it; ${s.result.over} pixels (${(100 * s.result.over / s.result.pixels).toFixed(3)} %) ` +
                `beyond them by more than ${kTolerance}`);
    check(s.result.size && s.result.over <= kDisagreeing * s.result.pixels, `shot ${s.name} matches the headless one`);
  }

  // The sound: asked for in the trace's order, nothing sounding before the first touch.
  const log = await page.evaluate(() => Module.tidyhomeAudioLog);
  const asked = log.filter(e => /^(music (play|pause|resume|stop)|effect play)/.test(e.what)).map(e => e.what);
  const traced = expected.map(l => l.replace(/^\S+ /, '')).filter(l => /^(music (play|pause|resume|stop)|effect play)/.test(l));
  check(JSON.stringify(asked) === JSON.stringify(traced), `music and effects asked for in the trace's order (${traced.length})`);
  const pausesAsked = log.filter(e => /^effect (pause|resume) /.test(e.what)).length;
  check(pausesAsked > 0, `effects paused and resumed (${pausesAsked} times)`);
  const starts = log.map((e, i) => ({...e, i})).filter(e => e.what.startsWith('start'));
  check(starts.length > 0 && starts.every(e => e.unlocked && e.i >= firstTouchAudio),
        `nothing sounds before the first touch; ${starts.length} sounds after it`);
  check(starts.some(e => e.what === 'start music'), 'the start-up music begins at the first touch');
  await page.close();

  // A missing or a damaged pack is named on the page.
  // The first file of the tar, damaged inside (its header is the first 512 bytes), is named.
  const firstFile = readFileSync(join(webDir, 'pack.tar')).subarray(0, 100).toString('latin1').replace(/\0.*$/s, '');
  for (const [what, opts, named] of [['missing', {missing: ['pack.tar']}, 'pack.tar'],
                                     ['damaged', {damaged: ['pack.tar'], damagedAt: 100}, 'pack.tar'],
                                     ['damaged inside', {damaged: ['pack.tar'], damagedAt: 1024}, firstFile]]) {
    const bad = await serve(webDir, opts);
    const p = await browser.newPage();
    await p.goto(bad.url);
    await p.waitForFunction(() => document.getElementById('status').className === 'failed', {timeout: 20000})
      .catch(() => {});
    const text = await p.evaluate(() => document.getElementById('message').textContent);
    console.log(`${what} pack: "${text}"`);
    check(text.includes(named), `a ${what} pack is named on the page (${named})`);
    await p.close();
    bad.close();
  }
} finally {
  await close();
  server.close();
}
process.exit(failures ? 1 : 0);

// The browser's picture of the scene against the headless PNG, compared in the page.
async function compareShot(page, pngFile) {
  const tolerance = kTolerance;
  const png = 'data:image/png;base64,' + readFileSync(pngFile).toString('base64');
  return page.evaluate(async (url, tolerance) => {
    const M = window.Module;
    const wp = M._malloc(8);
    const ptr = M._tidyhome_web_shot(wp, wp + 4);
    const w = M.HEAP32[wp >> 2], h = M.HEAP32[(wp >> 2) + 1];
    M._free(wp);
    const img = new Image();
    img.src = url;
    await img.decode();
    if (!ptr || img.width !== w || img.height !== h) return {size: false, max: -1, near: -1, over: 0, pixels: 1};
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const ref = g.getImageData(0, 0, w, h).data;
    const ours = M.HEAPU32.subarray(ptr >> 2, (ptr >> 2) + w * h);
    const mineAt = (x, y, k) => (ours[y * w + x] >>> (16 - 8 * k)) & 255;
    const refAt = (x, y, k) => ref[(y * w + x) * 4 + k];
    // How far a pixel of one picture lies outside the colours of the other's 3 x 3 neighbourhood:
    // edges the two renderers put a fraction of a pixel apart count as equal.
    const outside = (at, other, x, y, k) => {
      let lo = 255, hi = 0;
      for (let j = Math.max(0, y - 1); j <= Math.min(h - 1, y + 1); ++j)
        for (let i = Math.max(0, x - 1); i <= Math.min(w - 1, x + 1); ++i) {
          const v = other(i, j, k);
          if (v < lo) lo = v;
          if (v > hi) hi = v;
        }
      const v = at(x, y, k);
      return v < lo ? lo - v : v > hi ? v - hi : 0;
    };
    let max = 0, near = 0, over = 0;
    for (let y = 0; y < h; ++y) {
      for (let x = 0; x < w; ++x) {
        let d = 0, n = 0;
        for (let k = 0; k < 3; ++k) {
          d = Math.max(d, Math.abs(mineAt(x, y, k) - refAt(x, y, k)));
          if (d > 0) n = Math.max(n, outside(mineAt, refAt, x, y, k), outside(refAt, mineAt, x, y, k));
        }
        max = Math.max(max, d);
        near = Math.max(near, n);
        if (n > tolerance) ++over;
      }
    }
    // The browser's picture, for a look beside the headless one.
    const mine = g.createImageData(w, h);
    for (let j = 0; j < w * h; ++j) {
      const p = ours[j];
      mine.data[j * 4] = (p >>> 16) & 255;
      mine.data[j * 4 + 1] = (p >>> 8) & 255;
      mine.data[j * 4 + 2] = p & 255;
      mine.data[j * 4 + 3] = 255;
    }
    g.putImageData(mine, 0, 0);
    return {size: true, max, near, over, pixels: w * h, png: c.toDataURL('image/png')};
  }, png, tolerance);
}
