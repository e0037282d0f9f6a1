// The browser side of the web runtime (an emscripten --js-library): Web Audio for music and
// effects, the settings in localStorage, the page's host object, trace lines and failures.
// Every sound request is also written to Module.tidyhomeAudioLog, which tests read.

var LibraryTidyhome = {
  $TH__postset: 'TH.init();',
  $TH: {
    ctx: null,
    unlocked: false,
    buffers: {},
    music: null,
    effects: {},
    musicVolume: 1,
    effectsVolume: 1,
    musicGain: null,
    effectsGain: null,
    storeWarned: false,

    init: function() {
      Module.tidyhomeAudioLog = [];
      // Browsers keep sound locked until a gesture; nothing starts here before the first one,
      // and what was asked for before it starts then. Capturing listeners see it before the game.
      var unlock = function() { TH.unlock(); };
      ['touchstart', 'touchend', 'mousedown', 'keydown', 'pointerdown'].forEach(function(kind) {
        window.addEventListener(kind, unlock, {capture: true, passive: true});
      });
    },
    log: function(what) {
      Module.tidyhomeAudioLog.push({what: what, unlocked: TH.unlocked, at: performance.now()});
    },
    context: function() {
      if (!TH.ctx) {
        var C = window.AudioContext || window.webkitAudioContext;
        if (!C) return null;
        TH.ctx = new C();
        TH.musicGain = TH.ctx.createGain();
        TH.musicGain.gain.value = TH.musicVolume;
        TH.musicGain.connect(TH.ctx.destination);
        TH.effectsGain = TH.ctx.createGain();
        TH.effectsGain.gain.value = TH.effectsVolume;
        TH.effectsGain.connect(TH.ctx.destination);
      }
      return TH.ctx;
    },
    unlock: function() {
      if (TH.unlocked) return;
      var ctx = TH.context();
      if (!ctx) return;
      TH.unlocked = true;
      if (ctx.state !== 'running') ctx.resume();
      TH.log('unlock');
      var now = performance.now();
      if (TH.music && !TH.music.paused) TH.begin(TH.music, TH.musicGain, 0);
      for (var id in TH.effects) {
        var e = TH.effects[id];
        if (e.paused || e.source) continue;
        // A short sound asked for more than a second ago is over by now; loops and recent ones play.
        if (e.loop || now - e.askedAt < 1000) TH.begin(e, TH.effectsGain, 0);
        else e.ended = true;
      }
    },
    // The decoded sound of a file of the pack, shared by every play of it.
    buffer: function(path) {
      if (!TH.buffers[path]) {
        var bytes = FS.readFile(path);
        TH.buffers[path] = TH.context().decodeAudioData(bytes.buffer.slice(bytes.byteOffset,
            bytes.byteOffset + bytes.byteLength)).catch(function(err) {
          console.warn('tidyhome: cannot decode ' + path + ': ' + err);
          return null;
        });
      }
      return TH.buffers[path];
    },
    // Starts a sound (music or effect) at `offset` seconds into it, once it is decoded, unless it
    // was paused or stopped meanwhile.
    begin: function(s, out, offset) {
      if (!TH.unlocked || s.source || s.stopped || s.ended) return;
      var ctx = TH.context();
      var token = {};
      s.token = token;
      TH.buffer(s.path).then(function(buf) {
        if (s.token !== token || s.paused || s.stopped) return;
        if (!buf) { s.ended = true; return; }
        var src = ctx.createBufferSource();
        src.buffer = buf;
        src.loop = s.loop;
        if (s.loop) {
          var span = TH.sounding(buf);
          src.loopStart = span[0];
          src.loopEnd = span[1];
        }
        src.playbackRate.value = s.pitch || 1;
        var node = src;
        if (s.gain !== undefined && s.gain !== 1) {
          var g = ctx.createGain();
          g.gain.value = s.gain;
          node.connect(g);
          node = g;
        }
        if (s.pan && ctx.createStereoPanner) {
          var p = ctx.createStereoPanner();
          p.pan.value = s.pan;
          node.connect(p);
          node = p;
        }
        node.connect(out);
        src.onended = function() { if (s.source === src && !s.loop) { s.source = null; s.ended = true; } };
        s.source = src;
        s.duration = buf.duration;
        s.startedAt = ctx.currentTime - offset;
        src.start(0, s.loop ? offset % buf.duration : Math.min(offset, buf.duration));
        TH.log('start ' + s.kind);
      });
    },
    // The part of a decoded sound between its leading and trailing silence, in seconds: MP3
    // encoders pad both ends, which would put a gap in every loop. Found once per buffer.
    sounding: function(buf) {
      if (buf.tidyhomeSpan) return buf.tidyhomeSpan;
      var first = buf.length, last = 0;
      for (var c = 0; c < buf.numberOfChannels; ++c) {
        var d = buf.getChannelData(c);
        var i = 0, j = d.length - 1;
        while (i < j && Math.abs(d[i]) < 1e-4) ++i;
        while (j > i && Math.abs(d[j]) < 1e-4) --j;
        if (i < first) first = i;
        if (j + 1 > last) last = j + 1;
      }
      buf.tidyhomeSpan = last > first ? [first / buf.sampleRate, last / buf.sampleRate] : [0, buf.duration];
      return buf.tidyhomeSpan;
    },
    halt: function(s) {
      s.token = null;
      if (!s.source) return 0;
      var played = TH.ctx.currentTime - s.startedAt;
      var src = s.source;
      s.source = null;
      try { src.stop(); } catch (e) {}
      return played;
    },
    pause: function(s, out) {
      if (!s || s.paused || s.ended || s.stopped) return;
      s.offset = TH.halt(s);
      s.paused = true;
    },
    resume: function(s, out) {
      if (!s || !s.paused || s.stopped) return;
      s.paused = false;
      TH.begin(s, out, s.offset || 0);
    },
  },

  tidyhome_js_music_play__deps: ['$TH'],
  tidyhome_js_music_play: function(path, loop) {
    if (TH.music) { TH.halt(TH.music); TH.music.stopped = true; }
    var p = UTF8ToString(path);
    TH.log('music play ' + p.split('/').pop() + (loop ? ' loop' : ' once'));
    TH.music = {kind: 'music', path: p, loop: !!loop, askedAt: performance.now()};
    if (TH.unlocked) TH.begin(TH.music, TH.musicGain, 0);
  },
  tidyhome_js_music_pause__deps: ['$TH'],
  tidyhome_js_music_pause: function() { TH.log('music pause'); TH.pause(TH.music); },
  tidyhome_js_music_resume__deps: ['$TH'],
  tidyhome_js_music_resume: function() { TH.log('music resume'); TH.resume(TH.music, TH.musicGain); },
  tidyhome_js_music_stop__deps: ['$TH'],
  tidyhome_js_music_stop: function() {
    TH.log('music stop');
    if (TH.music) { TH.halt(TH.music); TH.music.stopped = true; }
  },
  tidyhome_js_music_finished__deps: ['$TH'],
  tidyhome_js_music_finished: function() { return TH.music && TH.music.ended ? 1 : 0; },
  tidyhome_js_music_volume__deps: ['$TH'],
  tidyhome_js_music_volume: function(v) {
    TH.log('music volume');
    TH.musicVolume = v;
    if (TH.musicGain) TH.musicGain.gain.value = v;
  },
  tidyhome_js_effect_play__deps: ['$TH'],
  tidyhome_js_effect_play: function(id, path, loop, pitch, pan, gain) {
    var p = UTF8ToString(path);
    TH.log('effect play ' + p.split('/').pop() + ' id=' + id + (loop ? ' loop' : ' once'));
    var e = {kind: 'effect ' + id, path: p, loop: !!loop, pitch: pitch, pan: pan, gain: gain,
             askedAt: performance.now()};
    TH.effects[id] = e;
    if (TH.unlocked) TH.begin(e, TH.effectsGain, 0);
  },
  tidyhome_js_effect_pause__deps: ['$TH'],
  tidyhome_js_effect_pause: function(id) { TH.log('effect pause ' + id); TH.pause(TH.effects[id]); },
  tidyhome_js_effect_resume__deps: ['$TH'],
  tidyhome_js_effect_resume: function(id) {
    TH.log('effect resume ' + id);
    TH.resume(TH.effects[id], TH.effectsGain);
  },
  tidyhome_js_effect_stop__deps: ['$TH'],
  tidyhome_js_effect_stop: function(id) {
    TH.log('effect stop ' + id);
    var e = TH.effects[id];
    if (!e) return;
    TH.halt(e);
    e.stopped = true;
    delete TH.effects[id];
  },
  tidyhome_js_effect_alive__deps: ['$TH'],
  tidyhome_js_effect_alive: function(id) {
    var e = TH.effects[id];
    if (!e) return 0;
    if (e.ended) { delete TH.effects[id]; return 0; }
    return 1;
  },
  tidyhome_js_effects_volume__deps: ['$TH'],
  tidyhome_js_effects_volume: function(v) {
    TH.log('effect volume');
    TH.effectsVolume = v;
    if (TH.effectsGain) TH.effectsGain.gain.value = v;
  },

  tidyhome_js_store__deps: ['$TH'],
  tidyhome_js_store: function(value) {
    try {
      localStorage.setItem('tidyhome.settings', UTF8ToString(value));
    } catch (e) {
      if (!TH.storeWarned) console.warn('tidyhome: cannot keep the settings in this browser: ' + e);
      TH.storeWarned = true;
    }
  },

  tidyhome_js_trace: function(line) {
    console.log('tidyhome-trace ' + UTF8ToString(line));
  },
  tidyhome_js_fail: function(message) {
    var text = UTF8ToString(message);
    if (Module.tidyhomeFail) Module.tidyhomeFail(text);
  },

  tidyhome_js_host_has: function(name) {
    var h = Module.tidyhomeHost;
    return h && typeof h[UTF8ToString(name)] === 'function' ? 1 : 0;
  },
  tidyhome_js_host_void: function(name, signature, args, count) {
    var h = Module.tidyhomeHost;
    var list = [];
    for (var i = 0; i < count; ++i) list.push(HEAP32[(args >> 2) + i]);
    h[UTF8ToString(name)].apply(h, list);
  },
  tidyhome_js_host_text: function(name, signature) {
    var h = Module.tidyhomeHost;
    var r = h[UTF8ToString(name)]();
    return r === null || r === undefined ? 0 : allocateUTF8(String(r));
  },
};

autoAddDeps(LibraryTidyhome, '$TH');
mergeInto(LibraryManager.library, LibraryTidyhome);
