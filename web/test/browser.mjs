// The browser test of the page in build-web/: Debian's chromium (or the one CHROMIUM names)
// with a phone's viewport and touch, driven by playwright-core. It drags to walk, taps the
// settings and vibration buttons, reloads and checks that the progress was kept, measures the
// frame time, and saves a screenshot (build-web/screenshot.png) that must not be blank.
// Prints one line per check and "N passed, N failed" last; exits 1 on a failure.
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { extname, join, resolve, dirname } from 'node:path';
import { tmpdir } from 'node:os';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(here, '../../build-web');
const screenshotFile = process.env.SCREENSHOT || join(site, 'screenshot.png');
// A phone in portrait: 360x640 CSS pixels at 1.5 device pixels each (540x960 drawn).
const phone = { width: 360, height: 640, scale: 1.5 };

let passed = 0;
let failed = 0;
function check(ok, what, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  return ok;
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (apt-get install chromium, or set CHROMIUM)');
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
// As web/serve.py serves it: the compressed copies to browsers that take them, no caching.
function serve() {
  const server = createServer((req, res) => {
    const path = new URL(req.url, 'http://localhost').pathname;
    let file = join(site, path === '/' ? 'index.html' : path);
    if (!file.startsWith(site) || !existsSync(file)) { res.writeHead(404); res.end(); return; }
    const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                      Vary: 'Accept-Encoding' };
    const accepts = req.headers['accept-encoding'] || '';
    for (const [token, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (accepts.includes(token) && existsSync(file + suffix)) {
        file += suffix;
        headers['Content-Encoding'] = token;
        break;
      }
    }
    res.writeHead(200, headers);
    res.end(readFileSync(file));
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

// The PNG's pixels (8-bit RGBA or RGB, no interlace, as chromium writes them).
function decodePng(buffer) {
  const width = buffer.readUInt32BE(16), height = buffer.readUInt32BE(20);
  const channels = buffer[25] === 6 ? 4 : 3;
  const chunks = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at);
    if (buffer.toString('ascii', at + 4, at + 8) === 'IDAT') chunks.push(buffer.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(chunks));
  const stride = width * channels, pixels = Buffer.alloc(width * height * channels);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// How many distinct colours (in steps of 16) the picture has: a blank or one-colour page has 1.
function colourCount({ pixels, channels }) {
  const seen = new Set();
  for (let i = 0; i < pixels.length; i += channels * 7)
    seen.add(((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4));
  return seen.size;
}

const state = (page) => page.evaluate(() => JSON.parse(Module.ccall('cellblock_state', 'string', [], [])));
const widget = (page, name) =>
  page.evaluate((n) => JSON.parse(Module.ccall('cellblock_widget_rect', 'string', ['string'], [n])), name);
const button = (s, name) => (s.buttons || []).find((b) => b.name === name) || {};

async function waitForGame(page) {
  await page.waitForFunction(() => typeof Module === 'object' && Module.calledRun &&
    Module.cellblockStorage && Module.cellblockStorage.loaded &&
    JSON.parse(Module.ccall('cellblock_state', 'string', [], [])) !== null, null, { timeout: 60000 });
}

// Everything the page wrote is in IndexedDB: the last transaction has finished.
async function waitForSaved(page) {
  await page.waitForFunction(() => {
    const store = Module.cellblockStorage.store;
    return !store.busy && !store.pending.length && !store.changed() && store.transactions > 0;
  }, null, { timeout: 20000, polling: 20 });
}

// One finger down at `from`, moved in steps to `to`, held, then lifted (CSS pixels).
async function drag(cdp, from, to, holdMs) {
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  const steps = 10;
  for (let i = 1; i <= steps; i++) {
    const p = { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
    await new Promise((ok) => setTimeout(ok, 30));
  }
  await new Promise((ok) => setTimeout(ok, holdMs));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function tap(page, name) {
  const r = await widget(page, name);
  if (!r) return false;
  await page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
  return true;
}

async function until(page, predicate, timeoutMs = 5000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const s = await state(page);
    if (predicate(s) || Date.now() > end) return s;
    await new Promise((ok) => setTimeout(ok, 100));
  }
}

// --- the cases -------------------------------------------------------------------------------

let url;
const launchArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                    '--disable-background-networking', '--disable-component-update', '--disable-sync',
                    '--disable-quic', '--no-first-run'];

// What headless chromium leaves out of a phone's browser, put back in each page before it loads:
// - the autoplay policy (headless lets any page play): an audio context starts suspended and
//   resume() works only once the page has had a gesture the browser counts as one
//   (navigator.userActivation: a touchend, a click, a key; not a touchstart);
// - a vibration motor: navigator.vibrate records its calls;
// - a tab sent to the background (headless keeps every tab visible): cellblockTest.hide(true)
//   makes the page's visibilityState "hidden" and tells it so, as the browser would.
function phoneBrowser() {
  const Real = window.AudioContext;
  window.AudioContext = function (...args) {
    const context = new Real(...args);
    context.suspend();
    const resume = context.resume.bind(context);
    context.resume = () => (navigator.userActivation.hasBeenActive ? resume() : Promise.resolve());
    return context;
  };
  window.AudioContext.prototype = Real.prototype;
  let hidden = false;
  Object.defineProperty(document, 'visibilityState', { get: () => (hidden ? 'hidden' : 'visible'), configurable: true });
  Object.defineProperty(document, 'hidden', { get: () => hidden, configurable: true });
  window.cellblockTest = { hide(on) { hidden = on; document.dispatchEvent(new Event('visibilitychange')); },
                           vibrations: [] };
  // The phone's vibration, recorded (headless has no motor to shake).
  navigator.vibrate = (ms) => { window.cellblockTest.vibrations.push(ms); return true; };
}

// A fresh browser profile with the phone's viewport (or `view`), its first page, and the page's
// errors; closed after `body`.
async function withPhone(body, view = phone) {
  const profile = mkdtempSync(join(tmpdir(), 'cellblock-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args: launchArgs,
    viewport: { width: view.width, height: view.height }, deviceScaleFactor: view.scale,
    isMobile: true, hasTouch: true,
  });
  await context.addInitScript(phoneBrowser);
  const errors = [];
  const watch = (p) => {
    p.on('pageerror', (e) => errors.push(String(e)));
    p.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  };
  context.on('page', watch);
  try {
    const page = context.pages()[0] || await context.newPage();
    watch(page);
    await body({ context, page, errors, cdp: await context.newCDPSession(page) });
    check(errors.length === 0, 'no errors on the page', errors.slice(0, 3).join(' | '));
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

async function open(page, address = url) {
  await page.goto(address);
  await waitForGame(page);
  return state(page);
}

// Drag, settings, vibration, the frame's cost, a screenshot, a reload that keeps the progress,
// landscape.
async function playsByTouch({ page, cdp }) {
  const first = await open(page);
  check(first.canMove !== undefined, 'the page runs the game', `time ${first.time}`);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(canvas[0] === phone.width * phone.scale && canvas[1] === phone.height * phone.scale,
        'the canvas fills the portrait page at the screen density', canvas.join('x'));

  // Drag up from the lower middle: the floating joystick walks the character forward.
  const before = first.position;
  await drag(cdp, { x: 180, y: 480 }, { x: 180, y: 400 }, 1500);
  const walked = await state(page);
  const moved = Math.hypot(walked.position[0] - before[0], walked.position[2] - before[2]);
  check(moved > 0.5, 'a drag walks the character', `${moved.toFixed(2)} m`);

  // Tap the settings button, then the vibration switch it folds out: a saved setting.
  const vibrationBefore = walked.player.vibrationsOn;
  const toggled = await toggleVibration(page, walked);
  check(toggled.player.vibrationsOn !== vibrationBefore, 'a tap on the vibration button switches it',
        `vibrationsOn ${toggled.player.vibrationsOn}`);
  await waitForSaved(page);

  // The frame time at 540x960 (software GL in a headless browser: reported, a phone's GPU differs).
  const frameMs = await page.evaluate(() => new Promise((ok) => {
    const times = [];
    const step = (t) => { times.push(t); if (times.length < 61) requestAnimationFrame(step); else ok((times[60] - times[0]) / 60); };
    requestAnimationFrame(step);
  }));
  const workMs = await page.evaluate(() => Module.ccall('cellblock_frame_ms', 'number', [], []));
  console.log(`info frame interval ${frameMs.toFixed(1)} ms at ${canvas.join('x')} (headless, software GL); ` +
              `the game's own work ${workMs.toFixed(2)} ms a frame`);

  await page.screenshot({ path: screenshotFile });
  const colours = colourCount(decodePng(readFileSync(screenshotFile)));
  check(colours > 20, 'the screenshot is not blank', `${colours} colours, ${screenshotFile}`);

  await page.reload();
  await waitForGame(page);
  const again = await state(page);
  check(again.player.vibrationsOn === toggled.player.vibrationsOn, 'a reload keeps the progress',
        `vibrationsOn ${again.player.vibrationsOn}`);
  check(again.player.firstLaunch === false, 'a reload is not a first launch');

  await page.setViewportSize({ width: phone.height, height: phone.width });
  await page.waitForFunction((w) => Module.canvas.width === w, phone.height * phone.scale, { timeout: 5000 })
    .catch(() => {});
  const landscape = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(landscape[0] === phone.height * phone.scale && landscape[1] === phone.width * phone.scale,
        'the canvas fills the page in landscape', landscape.join('x'));
}

async function toggleVibration(page, now) {
  const before = now.player.vibrationsOn;
  check(await tap(page, 'SettingsButton'), 'the settings button is on the page');
  const open = await until(page, (s) => button(s, 'VibrationButton').pressable === true && s.time > now.time + 0.8);
  check(button(open, 'VibrationButton').pressable === true, 'a tap on the settings button folds the panel out');
  await tap(page, 'VibrationButton');
  return until(page, (s) => s.player.vibrationsOn !== before);
}

const audioStates = (page) => page.evaluate(() => (Module.cellblockAudio || []).map((c) => c.state));

// Touch only, as on a phone: the first tap starts the sound.
async function touchOnlyAudio({ page }) {
  await open(page);
  await until(page, () => true, 300);
  const before = await audioStates(page);
  check(before.length > 0 && before.every((s) => s === 'suspended'), 'the sound waits for a gesture', before.join(','));
  await page.touchscreen.tap(60, 560);  // the floor, clear of the buttons
  await page.waitForFunction(() => Module.cellblockAudio.every((c) => c.state === 'running'), null, { timeout: 5000 })
    .catch(() => {});
  const after = await audioStates(page);
  check(after.length > 0 && after.every((s) => s === 'running'), 'a tap starts it', after.join(','));
}

// A tab in the background plays no sound: no audio block it hands over holds any.
async function hiddenTabSilence({ page }) {
  await open(page);
  await page.touchscreen.tap(60, 560);
  await page.waitForFunction(() => Module.cellblockAudio.every((c) => c.state === 'running'), null, { timeout: 5000 })
    .catch(() => {});
  await page.evaluate(() => {
    const node = Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
    Module.cellblockSound = { blocks: 0, loud: 0 };
    if (!node) return;
    node.addEventListener('audioprocess', (e) => {
      if (document.visibilityState !== 'hidden') return;
      Module.cellblockSound.blocks++;
      if (e.outputBuffer.getChannelData(0).some((v) => v !== 0)) Module.cellblockSound.loud++;
    });
  });
  await page.evaluate(() => cellblockTest.hide(true));
  // A block handed to the device before the suspension took hold may still play: count from then.
  await page.waitForFunction(() => Module.cellblockAudio.every((c) => c.state !== 'running'), null, { timeout: 5000 })
    .catch(() => {});
  await page.evaluate(() => { Module.cellblockSound.blocks = 0; Module.cellblockSound.loud = 0; });
  await new Promise((ok) => setTimeout(ok, 1500));
  const hidden = await page.evaluate(() => ({ visibility: document.visibilityState, sound: Module.cellblockSound,
                                              states: Module.cellblockAudio.map((c) => c.state) }));
  check(hidden.visibility === 'hidden', 'the tab is in the background', hidden.visibility);
  check(hidden.sound.loud === 0 && hidden.states.every((s) => s !== 'running'), 'a hidden tab is silent',
        `${hidden.sound.loud} of ${hidden.sound.blocks} blocks with sound, ${hidden.states.join(',')}`);
  await page.evaluate(() => cellblockTest.hide(false));
  await page.waitForFunction(() => Module.cellblockAudio.every((c) => c.state === 'running'), null, { timeout: 5000 })
    .catch(() => {});
  const shown = await audioStates(page);
  check(shown.every((s) => s === 'running'), 'shown again, it plays again', shown.join(','));
}

// ?reset starts a new game once: a reload goes on with it.
async function resetOnce({ page }) {
  const first = await open(page);
  const kept = await toggleVibration(page, first);
  await waitForSaved(page);
  const reset = await open(page, url + '?reset');
  check(reset.player.vibrationsOn !== kept.player.vibrationsOn, '?reset starts a new game',
        `vibrationsOn ${reset.player.vibrationsOn}, firstLaunch ${reset.player.firstLaunch}`);
  const address = await page.evaluate(() => location.href);
  check(!address.includes('reset'), 'the address drops ?reset', address);
  const progress = await toggleVibration(page, reset);
  await waitForSaved(page);
  await page.reload();
  await waitForGame(page);
  const again = await state(page);
  check(again.player.vibrationsOn === progress.player.vibrationsOn && again.player.firstLaunch === false,
        'a reload goes on with the new game', `vibrationsOn ${again.player.vibrationsOn}`);
}

// Every button shown, and the page's full-screen button, takes a finger (44x44 CSS px) and
// keeps clear of the safe area (a notch emulated at the top, then on the left).
async function tapSizes({ page, cdp }) {
  await open(page);
  const orientations = [
    { name: 'portrait', width: phone.width, height: phone.height, insets: { top: 30, left: 0, bottom: 20, right: 0 } },
    { name: 'landscape', width: phone.height, height: phone.width, insets: { top: 0, left: 30, bottom: 15, right: 30 } },
  ];
  const now = await state(page);
  const unfolded = await tap(page, 'SettingsButton');
  await until(page, (s) => button(s, 'VibrationButton').pressable === true && s.time > now.time + 1, 5000);
  for (const o of orientations) {
    await page.setViewportSize({ width: o.width, height: o.height });
    await page.evaluate((i) => {  // the notch, as the page reads env(safe-area-inset-*)
      for (const side of ['top', 'right', 'bottom', 'left'])
        document.documentElement.style.setProperty(`--safe-${side}`, `${i[side]}px`);
      dispatchEvent(new Event('resize'));
    }, o.insets);
    await page.waitForFunction((w) => Module.canvas.width === w, o.width * phone.scale, { timeout: 5000 }).catch(() => {});
    await page.waitForTimeout(500);  // a few frames with the new insets
    const s = await state(page);
    const shown = (s.buttons || []).filter((b) => b.shown);
    const rects = [];
    for (const b of shown) rects.push({ name: b.name, ...(await widget(page, b.name)) });
    rects.push({ name: 'page full-screen button', ...(await page.evaluate(() => {
      const r = document.getElementById('fullscreen').getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height };
    })) });
    const small = rects.filter((r) => r.w > 0 && (r.w < 43.99 || r.h < 43.99));
    check(unfolded && rects.length >= 5 && small.length === 0, `every button takes a finger in ${o.name}`,
          small.length ? small.map((r) => `${r.name} ${r.w.toFixed(0)}x${r.h.toFixed(0)}`).join(', ')
                       : `${rects.length} buttons, the smallest ${Math.min(...rects.filter((r) => r.w > 0).map((r) => Math.min(r.w, r.h))).toFixed(0)} px`);
    const i = o.insets, tol = 0.5;
    const out = rects.filter((r) => r.w > 0 && (r.x < i.left - tol || r.y < i.top - tol ||
                                    r.x + r.w > o.width - i.right + tol || r.y + r.h > o.height - i.bottom + tol));
    check(out.length === 0, `the buttons keep clear of the safe area's insets in ${o.name}`,
          out.map((r) => `${r.name} at ${r.x.toFixed(0)},${r.y.toFixed(0)}`).join(', '));
  }
  void cdp;
}

// Loaded once, the page plays offline: a reload comes from the service worker's cache.
async function offlineReload({ context, page, cdp }) {
  await open(page);
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller === null &&
    navigator.serviceWorker.ready, null, { timeout: 1000 }).catch(() => {});
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open('cellblock-' + cellblockBuild.key);
    return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname) };
  });
  check(cached.files.length >= 7, 'the service worker keeps this build', cached.files.join(' '));
  await context.setOffline(true);
  try {
    await page.reload();
    await waitForGame(page);
    const back = await state(page);
    await drag(cdp, { x: 180, y: 480 }, { x: 180, y: 400 }, 1000);
    const walked = await state(page);
    const moved = Math.hypot(walked.position[0] - back.position[0], walked.position[2] - back.position[2]);
    check(moved > 0.3, 'offline, a reload plays', `${moved.toFixed(2)} m walked`);
  } finally {
    await context.setOffline(false);
  }
}

// The autopilot plays game minutes at once (its frames ended as in play): the bytes handed to
// IndexedDB a minute.
async function storagePerMinute({ page }) {
  const minutes = Number(process.env.STORAGE_MINUTES || 30);
  await open(page, url + '?bot');
  await waitForSaved(page);
  const start = await page.evaluate(() => ({ bytes: Module.cellblockStorage.store.bytes, time: JSON.parse(
    Module.ccall('cellblock_state', 'string', [], [])).time }));
  for (let m = 0; m < minutes; m++) {
    const took = Date.now();
    await page.evaluate(() => Module.ccall('cellblock_fast_forward', null, ['number', 'number'], [3600, 1 / 60]));
    console.log(`info game minute ${m + 1} in ${((Date.now() - took) / 1000).toFixed(1)} s`);
    await waitForSaved(page);
  }
  const end = await page.evaluate(() => ({ bytes: Module.cellblockStorage.store.bytes, time: JSON.parse(
    Module.ccall('cellblock_state', 'string', [], [])).time, s: Module.cellblockStorage.store }));
  const s = await state(page);
  const perMinute = (end.bytes - start.bytes) / ((end.time - start.time) / 60);
  console.log(`info storage: ${((end.bytes - start.bytes) / 1024).toFixed(1)} KB over ${((end.time - start.time) / 60).toFixed(1)} game minutes` +
              ` (${end.s.transactions} transactions); the player: ${JSON.stringify(s.player).slice(0, 300)}`);
  check(perMinute <= 100 * 1024, 'storage: at most 100 KB a minute of play', `${(perMinute / 1024).toFixed(1)} KB a minute`);
  // The autopilot fought with the vibration on: the phone shook where a gamepad would rumble.
  const shakes = await page.evaluate(() => cellblockTest.vibrations.length);
  check(s.player.vibrationsOn === true && shakes > 0, 'the vibration toggle on, the page vibrates', `${shakes} taps`);
  // Killed now and opened again: what was stored is the game as it was.
  await page.reload();
  await waitForGame(page);
  const back = await state(page);
  check(JSON.stringify(back.player) === JSON.stringify(s.player), 'a reload after it finds the same record');
}

// On a 9 Mbit/s line with 150 ms of latency, from the address to the game's first frame (an
// empty cache, no service worker yet). Reported, not asserted: the machine's load moves it.
async function slowLine({ page, cdp }) {
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150,
    downloadThroughput: 9e6 / 8, uploadThroughput: 2e6 / 8 });
  const bytes = [];
  cdp.on('Network.loadingFinished', (e) => bytes.push(e.encodedDataLength));
  await page.goto(url);
  await page.waitForFunction(() => Module.cellblockFirstFrameAt > 0, null, { timeout: 60000 });
  const first = await page.evaluate(() => Module.cellblockFirstFrameAt);
  const total = bytes.reduce((a, b) => a + b, 0);
  const marks = await page.evaluate(() => Module.cellblockMarks || {});
  console.log(`info loaded ${JSON.stringify(marks)}`);
  console.log(`info first frame at ${(first / 1000).toFixed(2)} s on a 9 Mbit/s, 150 ms line; ` +
              `${(total / 1048576).toFixed(2)} MB over the wire`);
  check(first > 0, 'the page starts on a slow line', `${(first / 1000).toFixed(2)} s`);
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
}

// A second tab waits (the two would write over each other's progress), and starts when the
// first is closed.
async function secondTab({ context, page }) {
  const first = await open(page);
  const toggled = await toggleVibration(page, first);
  await waitForSaved(page);
  const second = await context.newPage();
  await second.goto(url);
  await second.waitForFunction(() => Module.cellblockStorage && Module.cellblockStorage.waitingForLock, null,
                               { timeout: 20000 }).catch(() => {});
  const waits = await second.evaluate(() => !Module.calledRun && Module.cellblockStorage.waitingForLock === true);
  check(waits, 'a second tab waits while the first plays',
        await second.evaluate(() => document.getElementById('status').textContent));
  await page.close();
  await waitForGame(second);
  const took = await state(second);
  check(took.player.vibrationsOn === toggled.player.vibrationsOn, 'it starts, with the progress, once the first is closed');
}

// What a phone installs: the manifest (a name, icons, standalone or full screen, portrait), and
// the page as the installed app shows it (no full-screen button: it is already), photographed
// for docs/ (STANDALONE_SCREENSHOT=FILE, else build-web/standalone.png).
async function installedPage({ page }) {
  await open(page);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const m = await (await fetch(link.href)).json();
    const icons = await Promise.all(m.icons.map(async (i) => (await fetch(i.src)).ok));
    return { ...m, iconsFound: icons.every(Boolean) };
  });
  check(manifest.name === 'Cellblock' && ['standalone', 'fullscreen'].includes(manifest.display) &&
        manifest.orientation === 'portrait' && manifest.icons.length >= 2 && manifest.iconsFound,
        'the manifest makes it installable', `${manifest.display}, ${manifest.orientation}, ${manifest.icons.length} icons`);
  const inBrowser = await page.evaluate(() => getComputedStyle(document.getElementById('fullscreen')).display);
  await open(page, new URL(manifest.start_url, url).href);  // as the installed app starts
  const installed = await page.evaluate(() => getComputedStyle(document.getElementById('fullscreen')).display);
  check(inBrowser !== 'none' && installed === 'none', 'a full-screen button in the browser, none once installed',
        `${inBrowser} / ${installed}`);
  await page.waitForTimeout(500);
  const file = process.env.STANDALONE_SCREENSHOT || join(site, 'standalone.png');
  await page.screenshot({ path: file });
  check(colourCount(decodePng(readFileSync(file))) > 20, 'the installed page shows the game', file);
}

const cases = [
  ['plays by touch', playsByTouch],
  ['touch-only audio', touchOnlyAudio],
  ['hidden-tab silence', hiddenTabSilence],
  ['reset once', resetOnce],
  ['tap sizes in both orientations', tapSizes],
  ['offline reload', offlineReload],
  ['installed page', installedPage],
  ['storage per minute', storagePerMinute],
  ['first frame on a slow line', slowLine],
  ['a second tab waits', secondTab],
];

async function main() {
  if (!existsSync(join(site, 'index.html'))) throw new Error(`${site}/index.html is missing: run scripts/web first`);
  const server = await serve();
  url = `http://127.0.0.1:${server.address().port}/`;
  const only = process.env.CASES ? process.env.CASES.split(',') : null;
  try {
    for (const [name, run] of cases) {
      if (only && !only.some((o) => name.includes(o))) continue;
      const started = Date.now();
      console.log(`== ${name}`);
      try {
        await withPhone(run);
      } catch (e) {
        check(false, `${name} ran`, e.message.split('\n')[0]);
      }
      console.log(`   (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    }
  } finally {
    server.close();
  }
}

try {
  await main();
} catch (e) {
  check(false, 'the browser test ran', e.message);
}
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
