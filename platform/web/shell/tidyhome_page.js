// The page around the WebAssembly game: fetches the pack with a progress bar into the program's
// file system, sizes the canvas to the page at the device pixel ratio, forwards touches, the
// mouse, the back keys and the page's visibility, and holds the host object the game calls
// (window.tidyhome.host; see docs/web.md). URL parameters are the program's options
// (?seed=1&interstitial-ready-after=never), plus trace=1 (trace lines on the console) and
// step=manual (frames only when window.tidyhome.step is called, for tests), overlay=0 (the host's
// pictures neither drawn nor taking touches, as in the headless runtime).
(function() {
  'use strict';
  const params = new URLSearchParams(location.search);
  const traceOn = params.get('trace') === '1';
  const stepped = params.get('step') === 'manual';
  const overlay = params.get('overlay') !== '0';
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const message = document.getElementById('message');
  const fill = document.getElementById('fill');
  let failed = false;
  let started = false;

  function fail(text) {
    failed = true;
    status.className = 'failed';
    status.style.display = 'flex';
    message.textContent = 'The game cannot start: ' + text;
    console.error('tidyhome: ' + text);
  }

  // The game's calls to its host, by their names on the phone; a real web host puts its own
  // object here before the game starts. The default answers from the simulated host inside.
  function simulatedHost(M) {
    const voidCall = (name, signature) => (...args) => {
      const p = M._malloc(4 * args.length + 4);
      args.forEach((a, i) => { M.HEAP32[(p >> 2) + i] = a | 0; });
      M.ccall('tidyhome_simhost_void', null, ['string', 'string', 'number', 'number'],
              [name, signature, p, args.length]);
      M._free(p);
    };
    const textCall = name => () => {
      const p = M.ccall('tidyhome_simhost_text', 'number', ['string', 'string'],
                        [name, '()Ljava/lang/String;']);
      if (!p) return null;
      const s = M.UTF8ToString(p);
      M._free(p);
      return s;
    };
    return {
      isIconLoaded: textCall('isIconLoaded'),
      isLoadinterstitialAd: textCall('isLoadinterstitialAd'),
      bannerHeight: textCall('bannerHeight'),
      bannerAdTop: voidCall('bannerAdTop', '()V'),
      hideBanner: voidCall('hideBanner', '()V'),
      interstitialAd: voidCall('interstitialAd', '()V'),
      moreApps: voidCall('moreApps', '()V'),
      RewardVideoAD: voidCall('RewardVideoAD', '()V'),
      showRectangleBanner: voidCall('showRectangleBanner', '(I)V'),
      rectangleBannerHide: voidCall('rectangleBannerHide', '()V'),
      showIconAd: voidCall('showIconAd', '(IIII)V'),
      Review_Popup: voidCall('Review_Popup', '()V'),
      AppOpenMethod: voidCall('AppOpenMethod', '()V'),
    };
  }

  const Module = window.Module = {
    canvas: canvas,
    tidyhomeFail: fail,
    print: text => console.log(text),
    printErr: text => console.warn(text),
    onAbort: what => fail('the program stopped (' + what + ')'),
    locateFile: path => path,
  };
  const api = window.tidyhome = {
    host: null,
    // The host's three callbacks into the game.
    rewardLoaded: () => Module._tidyhome_reward_loaded(),
    rewardFailed: () => Module._tidyhome_reward_failed(),
    rewardEarned: () => Module._tidyhome_reward_earned(),
    ready: false,
    failed: () => failed,
    step: (n, draw) => Module._tidyhome_web_step(n, draw ? 1 : 0),
    frames: () => Module._tidyhome_web_frames(),
    dump: () => Module._tidyhome_web_dump(),
    end: () => Module._tidyhome_web_end(),
    background: () => Module._tidyhome_web_visible(0),
    foreground: () => Module._tidyhome_web_visible(1),
    hostControl: (what, value) => Module.ccall('tidyhome_simhost_control', null, ['string', 'number'],
                                               [what, value]),
    firstFrameMs: null,
    inputs: 0,  // touch events seen, so a test knows one has arrived before it steps a frame
  };

  // Pack files as plain ustar entries; any inconsistency names the pack and the place.
  function untar(bytes, into) {
    const text = (o, n) => {
      let s = '';
      for (let i = o; i < o + n && bytes[i]; ++i) s += String.fromCharCode(bytes[i]);
      return s;
    };
    let count = 0;
    for (let o = 0; o + 512 <= bytes.length;) {
      if (bytes[o] === 0) break;  // the closing blocks
      let sum = 0;
      for (let i = 0; i < 512; ++i) sum += (i >= 148 && i < 156) ? 32 : bytes[o + i];
      const name = text(o, 100);
      if (parseInt(text(o + 148, 8), 8) !== sum) throw new Error('pack.tar is damaged (at ' + (name || 'offset ' + o) + ')');
      const size = parseInt(text(o + 124, 12), 8);
      const type = String.fromCharCode(bytes[o + 156] || 48);
      if (o + 512 + size > bytes.length) throw new Error('pack.tar is cut short (in ' + name + ')');
      if (type === '0') {
        Module.FS.writeFile(into + '/' + name.replace(/^\.\//, ''), bytes.subarray(o + 512, o + 512 + size));
        ++count;
      }
      o += 512 + Math.ceil(size / 512) * 512;
    }
    if (count === 0) throw new Error('pack.tar holds no files');
  }

  async function fetchPack() {
    const response = await fetch('pack.tar');
    if (!response.ok) throw new Error('cannot load pack.tar (' + response.status + ' ' + response.statusText + ')');
    const total = Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    const parts = [];
    let got = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      parts.push(value);
      got += value.length;
      if (total) fill.style.width = Math.min(100, 100 * got / total) + '%';
    }
    const bytes = new Uint8Array(got);
    let o = 0;
    for (const p of parts) { bytes.set(p, o); o += p.length; }
    return bytes;
  }

  function frameSize() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    return [w, h];
  }

  function resize() {
    const [w, h] = frameSize();
    if (canvas.width === w && canvas.height === h) return;
    canvas.width = w;
    canvas.height = h;
    if (started) Module._tidyhome_web_resize(w, h);
  }

  // A point of the page in frame pixels.
  function toFrame(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    return [(clientX - r.left) * canvas.width / r.width, (clientY - r.top) * canvas.height / r.height];
  }

  function listen() {
    const touch = phase => e => {
      e.preventDefault();  // no mouse made up from the finger, no scrolling, no zoom
      ++api.inputs;
      for (const t of e.changedTouches) {
        const [x, y] = toFrame(t.clientX, t.clientY);
        Module._tidyhome_web_touch(phase, t.identifier, x, y);
      }
    };
    canvas.addEventListener('touchstart', touch(0), {passive: false});
    canvas.addEventListener('touchmove', touch(1), {passive: false});
    canvas.addEventListener('touchend', touch(2), {passive: false});
    canvas.addEventListener('touchcancel', touch(3), {passive: false});
    // The mouse is a finger of its own id, so a touch screen's finger never mixes with it.
    const kMouse = -2;
    let mouseDown = false;
    canvas.addEventListener('mousedown', e => {
      if (e.button !== 0) return;
      mouseDown = true;
      const [x, y] = toFrame(e.clientX, e.clientY);
      Module._tidyhome_web_touch(0, kMouse, x, y);
    });
    window.addEventListener('mousemove', e => {
      if (!mouseDown) return;
      const [x, y] = toFrame(e.clientX, e.clientY);
      Module._tidyhome_web_touch(1, kMouse, x, y);
    });
    window.addEventListener('mouseup', e => {
      if (!mouseDown || e.button !== 0) return;
      mouseDown = false;
      const [x, y] = toFrame(e.clientX, e.clientY);
      Module._tidyhome_web_touch(2, kMouse, x, y);
    });
    window.addEventListener('keydown', e => {
      if (e.key === 'Backspace' || e.key === 'Escape') e.preventDefault();  // not "go back a page"
    });
    window.addEventListener('keyup', e => {
      if (e.key === 'Backspace' || e.key === 'Escape') {
        e.preventDefault();
        Module._tidyhome_web_back();
      }
    });
    document.addEventListener('visibilitychange', () => {
      Module._tidyhome_web_visible(document.visibilityState === 'visible' ? 1 : 0);
    });
    window.addEventListener('resize', resize);
  }

  function optionArgs() {
    const words = [];
    for (const [k, v] of params) {
      if (k === 'trace' || k === 'step' || k === 'overlay') continue;
      words.push('--' + k);
      if (v !== '') words.push(v);
    }
    return words.join('\n');
  }

  async function start() {
    let bytes;
    try {
      const [pack] = await Promise.all([fetchPack(), runtimeReady]);
      bytes = pack;
      Module.FS.mkdir('/pack');
      Module.FS.mkdir('/settings');
      untar(bytes, '/pack');
    } catch (e) {
      fail(e.message || String(e));
      return;
    }
    // The settings, one whole value in the browser's storage; the game reports a damaged one.
    try {
      const stored = localStorage.getItem('tidyhome.settings');
      if (stored !== null) Module.FS.writeFile('/settings/settings', stored);
    } catch (e) {
      console.warn('tidyhome: no storage in this browser; the settings last until the page closes');
    }
    if (!api.host) api.host = simulatedHost(Module);
    Module.tidyhomeHost = api.host;
    status.style.display = 'none';
    resize();
    started = true;
    listen();
    if (!Module.ccall('tidyhome_web_start', 'number', ['string', 'number', 'number', 'number', 'number', 'number'],
                      [optionArgs(), canvas.width, canvas.height, traceOn ? 1 : 0, stepped ? 1 : 0, overlay ? 1 : 0])) {
      if (!failed) fail('the game did not start');
      return;
    }
    // From the page's start to the game's first frame on the screen.
    requestAnimationFrame(() => requestAnimationFrame(() => { api.firstFrameMs = performance.now(); }));
    api.ready = true;
  }

  const runtimeReady = new Promise((resolve, reject) => {
    Module.onRuntimeInitialized = resolve;
    const s = document.createElement('script');
    s.src = 'tidyhome.js';
    s.onerror = () => reject(new Error('cannot load tidyhome.js'));
    document.body.appendChild(s);
  });
  start();
})();
