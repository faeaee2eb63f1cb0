// The page around the program: fetching packages (with progress, kept in the browser's
// cache), the "tap to start" that allows sound, the back key, saving, printing and links.
'use strict';

(function () {
  const cacheName = 'petcare-' + window.petcareBuild;
  const $ = (id) => document.getElementById(id);

  // Packages: the browser's cache first, then the network, read in chunks for progress.
  // Only a complete body is kept, so a broken transfer is never served from the cache.
  async function fetchBytes(url, onProgress, signal) {
    let cache = null;
    try {
      if (window.caches) cache = await caches.open(cacheName);
    } catch (e) {
      cache = null;  // no cache (a private window, a plain-http host): fetch every time
    }
    if (cache) {
      const hit = await cache.match(url);
      if (hit) {
        const bytes = new Uint8Array(await hit.arrayBuffer());
        onProgress(bytes.length, bytes.length);
        return bytes;
      }
    }
    const response = await fetch(url, {signal, cache: 'no-cache'});
    if (!response.ok) throw new Error('HTTP ' + response.status);
    const total = Number(response.headers.get('Content-Length')) || 0;
    const parts = [];
    let loaded = 0;
    const reader = response.body.getReader();
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      parts.push(value);
      loaded += value.length;
      onProgress(loaded, total);
    }
    if (total && loaded !== total) throw new Error('transfer cut short');
    const bytes = new Uint8Array(loaded);
    let at = 0;
    for (const p of parts) {
      bytes.set(p, at);
      at += p.length;
    }
    if (cache) {
      try {
        await cache.put(url, new Response(bytes, {headers: {'Content-Type': 'application/octet-stream'}}));
      } catch (e) {
        // a full cache only costs the next visit a download
      }
    }
    return bytes;
  }

  // A package that arrived whole but does not load (damaged on the server or on the way) is
  // not kept: the next try fetches it again.
  function forgetCached(url) {
    if (!window.caches) return;
    caches.open(cacheName).then((cache) => cache.delete(url)).catch(() => {});
  }

  // Older builds' caches go once this one runs.
  function dropOldCaches() {
    if (!window.caches) return;
    caches.keys().then((keys) => keys.forEach((k) => {
      if (k.startsWith('petcare-') && k !== cacheName) caches.delete(k);
    })).catch(() => {});
  }

  function writeFile(path, bytes) {
    const dir = path.substring(0, path.lastIndexOf('/'));
    if (dir) Module.FS.mkdirTree(dir);
    Module.FS.writeFile(path, bytes);
  }

  // --- sound: Web Audio, allowed once the page has been tapped
  const audio = {
    ctx: null,
    buffers: new Map(),  // key -> {buffer} or {pending: Promise}
    channels: new Map(),
    next: 1,
    context() {
      if (!this.ctx) {
        const AC = window.AudioContext || window.webkitAudioContext;
        if (AC) this.ctx = new AC();
      }
      return this.ctx;
    },
    unlock() {
      const ctx = this.context();
      if (ctx && ctx.state !== 'running') ctx.resume().catch(() => {});
    },
    known(key) { return this.buffers.has(key); },
    play(key, bytes, repeats) {
      const ctx = this.context();
      if (!ctx) return 0;
      let entry = this.buffers.get(key);
      if (!entry) {
        if (!bytes) return 0;
        entry = {};
        entry.pending = new Promise((resolve) => {
          ctx.decodeAudioData(bytes.buffer, (b) => resolve(b), () => resolve(null));
        }).then((b) => {
          entry.buffer = b;
          entry.pending = null;
          return b;
        });
        this.buffers.set(key, entry);
      }
      // Nothing starts before the first tap: it would all burst out at once afterwards.
      if (ctx.state !== 'running') return 0;
      const id = this.next++;
      const ch = {playing: true, source: null, gain: ctx.createGain(), volume: 1};
      ch.gain.connect(ctx.destination);
      this.channels.set(id, ch);
      const start = (buffer) => {
        if (!ch.playing) return;
        if (!buffer) {
          this.end(id);
          return;
        }
        const src = ctx.createBufferSource();
        src.buffer = buffer;
        src.connect(ch.gain);
        src.onended = () => this.end(id);
        if (repeats > 1) src.loop = true;
        src.start();
        if (repeats > 1) src.stop(ctx.currentTime + buffer.duration * repeats);
        ch.source = src;
      };
      if (entry.buffer !== undefined && !entry.pending) start(entry.buffer);
      else entry.pending.then(start);
      return id;
    },
    end(id) {
      const ch = this.channels.get(id);
      if (!ch) return;
      ch.playing = false;
      ch.gain.disconnect();
      this.channels.delete(id);
    },
    stop(id) {
      const ch = this.channels.get(id);
      if (!ch) return;
      if (ch.source) {
        ch.source.onended = null;
        try { ch.source.stop(); } catch (e) { /* already stopped */ }
      }
      this.end(id);
    },
    volume(id, v) {
      const ch = this.channels.get(id);
      if (ch) ch.gain.gain.value = v;
    },
    playing(id) { return this.channels.has(id); },
    stopAll() { for (const id of [...this.channels.keys()]) this.stop(id); },
  };

  // --- the back key: the browser's back comes to the app while it runs
  let backPressed = false;
  let leaving = false;
  function armBack() {
    history.replaceState({petcare: 'base'}, '');
    history.pushState({petcare: 'app'}, '');
    window.addEventListener('popstate', () => {
      if (leaving) return;
      backPressed = true;
      history.pushState({petcare: 'app'}, '');
    });
  }

  // --- saving and printing
  const saves = new Map();
  let nextSave = 1;
  const prints = new Map();
  let nextPrint = 1;

  function download(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    a.rel = 'noopener';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
  }

  function pageImage(rgba, w, h) {
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    const ctx = canvas.getContext('2d');
    const img = ctx.createImageData(w, h);
    img.data.set(rgba);
    ctx.putImageData(img, 0, 0);
    return canvas.toDataURL('image/png');
  }

  function printPages(urls) {
    const frame = document.createElement('iframe');
    frame.style.cssText = 'position:fixed;right:0;bottom:0;width:0;height:0;border:0';
    frame.setAttribute('aria-hidden', 'true');
    document.body.appendChild(frame);
    const doc = frame.contentDocument;
    doc.open();
    doc.write('<!doctype html><html><head><style>' +
      '@page{size:A4 portrait;margin:0}html,body{margin:0;padding:0}' +
      'img{display:block;width:210mm;height:297mm;break-after:page;page-break-after:always}' +
      '</style></head><body></body></html>');
    doc.close();
    let waiting = urls.length;
    const go = () => {
      frame.contentWindow.focus();
      frame.contentWindow.print();
      setTimeout(() => frame.remove(), 1000);
    };
    for (const url of urls) {
      const img = doc.createElement('img');
      img.onload = img.onerror = () => { if (--waiting === 0) go(); };
      img.src = url;
      doc.body.appendChild(img);
    }
  }

  const seedParam = new URLSearchParams(location.search).get('seed');

  const web = {
    seed: seedParam && /^[0-9]{1,15}$/.test(seedParam) ? Number(seedParam) : -1,
    fetches: {},
    nextFetch: 1,
    fetchToFile(url, path) {
      const id = this.nextFetch++;
      const controller = window.AbortController ? new AbortController() : null;
      const f = {state: 0, loaded: 0, total: 0, error: '', controller};
      this.fetches[id] = f;
      fetchBytes(url, (loaded, total) => { f.loaded = loaded; f.total = total; },
                 controller && controller.signal)
        .then((bytes) => {
          writeFile(path, bytes);
          f.loaded = f.total = bytes.length;
          f.state = 1;
        })
        .catch((e) => {
          f.error = String((e && e.message) || e);
          f.state = 2;
        });
      return id;
    },
    forgetCached,
    endFetch(id) {
      const f = this.fetches[id];
      if (f && f.state === 0 && f.controller) f.controller.abort();
      delete this.fetches[id];
    },
    audio,
    takeBack() {
      const b = backPressed;
      backPressed = false;
      return b;
    },
    // The app quits (its exit button, the back key): back to the page before it, or, when
    // it was opened first in this tab, a cover to play again.
    leave() {
      leaving = true;
      audio.stopAll();
      $('start').hidden = true;
      $('bye').hidden = false;
      if (history.length > 2) history.go(-2);
    },
    saveFile(bytes, name) {
      const id = nextSave++;
      saves.set(id, 0);
      // A download only: the share sheet would let a child send the picture to other apps
      // and people without a grown-up's gate.
      download(new Blob([bytes], {type: 'image/jpeg'}), name);
      saves.set(id, 1);
      return id;
    },
    saveState(id) {
      const s = saves.has(id) ? saves.get(id) : 2;
      if (s !== 0) saves.delete(id);
      return s;
    },
    printBegin() {
      const id = nextPrint++;
      prints.set(id, []);
      return id;
    },
    printPage(job, rgba, w, h) {
      const pages = prints.get(job);
      if (pages) pages.push(pageImage(rgba, w, h));
    },
    printSend(job) {
      const pages = prints.get(job);
      prints.delete(job);
      if (pages && pages.length) printPages(pages);
    },
    printDrop(job) { prints.delete(job); },
    openLink(address) {
      const w = window.open(address, '_blank', 'noopener,noreferrer');
      if (w) w.opener = null;
    },
    ready() {
      $('loading').hidden = true;
      $('start').hidden = false;
      dropOldCaches();
    },
    failed(why) {
      forgetCached('packages/launcher.pkg');
      $('retry').hidden = false;
      $('loading').hidden = false;
      $('start').hidden = true;
      $('loading-text').textContent = why;
    },
  };

  // A hidden page (another app, the screen off) is silent until it shows again.
  document.addEventListener('visibilitychange', () => {
    const ctx = audio.ctx;
    if (!ctx || ctx.state === 'closed') return;
    if (document.hidden) ctx.suspend().catch(() => {});
    else if ($('start').hidden) ctx.resume().catch(() => {});
  });

  // The first tap allows sound; it does not reach the game.
  function startOnTap(e) {
    e.preventDefault();
    audio.unlock();
    $('start').hidden = true;
    $('canvas').focus();
  }
  $('start').addEventListener('pointerdown', startOnTap);
  $('start').addEventListener('touchstart', startOnTap, {passive: false});

  function showProgress(loaded, total) {
    const mb = (n) => (n / 1048576).toFixed(1);
    $('bar-fill').style.width = total ? Math.min(100, (100 * loaded) / total) + '%' : '30%';
    $('loading-text').textContent = total ? 'Loading… ' + mb(loaded) + ' of ' + mb(total) + ' MB'
                                          : 'Loading… ' + mb(loaded) + ' MB';
  }

  // The launcher's package and the font come before the program starts.
  function preload() {
    Module.addRunDependency('launcher');
    const font = document.fonts ? document.fonts.load('bold 16px PetcareText').catch(() => {})
                                : Promise.resolve();
    Promise.all([fetchBytes('packages/launcher.pkg', showProgress), font])
      .then(([bytes]) => {
        writeFile('/packages/launcher.pkg', bytes);
        Module.removeRunDependency('launcher');
      })
      .catch((e) => {
        $('loading-text').textContent = 'The app could not be loaded (' + ((e && e.message) || e) + ').';
        $('retry').hidden = false;
      });
  }
  $('retry').addEventListener('click', () => location.reload());
  $('again').addEventListener('click', () => location.reload());

  window.Module = {
    canvas: $('canvas'),
    petcareWeb: web,
    preRun: [preload],
    print: (s) => console.log(s),
    printErr: (s) => console.warn(s),
  };
  armBack();
})();
