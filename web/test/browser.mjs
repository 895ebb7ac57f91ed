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
                '.data': 'application/octet-stream', '.png': 'image/png' };
function serve() {
  const server = createServer((req, res) => {
    const path = new URL(req.url, 'http://localhost').pathname;
    const file = join(site, path === '/' ? 'index.html' : path);
    if (!file.startsWith(site) || !existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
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

// Everything the page wrote is in IndexedDB: the last write's sync has finished.
async function waitForSaved(page) {
  await page.waitForFunction(() => !Module.cellblockStorage.dirty && !Module.cellblockStorage.busy &&
    Module.cellblockStorage.syncs > 0, null, { timeout: 20000 });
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

async function main() {
  if (!existsSync(join(site, 'index.html'))) throw new Error(`${site}/index.html is missing: run scripts/web first`);
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'cellblock-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--disable-quic', '--no-first-run'];
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args,
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.scale,
    isMobile: true, hasTouch: true,
  });
  const errors = [];
  try {
    const page = context.pages()[0] || await context.newPage();
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await page.goto(url);
    await waitForGame(page);
    const first = await state(page);
    check(first.canMove !== undefined, 'the page runs the game', `time ${first.time}`);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(canvas[0] === phone.width * phone.scale && canvas[1] === phone.height * phone.scale,
          'the canvas fills the portrait page at the screen density', canvas.join('x'));

    // Drag up from the lower middle: the floating joystick walks the character forward.
    const cdp = await context.newCDPSession(page);
    const before = first.position;
    await drag(cdp, { x: 180, y: 480 }, { x: 180, y: 400 }, 1500);
    const walked = await state(page);
    const moved = Math.hypot(walked.position[0] - before[0], walked.position[2] - before[2]);
    check(moved > 0.5, 'a drag walks the character', `${moved.toFixed(2)} m`);

    // Tap the settings button, then the vibration switch it folds out: a saved setting.
    const vibrationBefore = walked.player.vibrationsOn;
    check(await tap(page, 'SettingsButton'), 'the settings button is on the page');
    const open = await until(page, (s) => button(s, 'VibrationButton').pressable === true && s.time > walked.time + 0.8);
    check(button(open, 'VibrationButton').pressable === true, 'a tap on the settings button folds the panel out');
    await tap(page, 'VibrationButton');
    const toggled = await until(page, (s) => s.player.vibrationsOn !== vibrationBefore);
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

    // Reload: the progress comes back from IndexedDB.
    await page.reload();
    await waitForGame(page);
    const again = await state(page);
    check(again.player.vibrationsOn === toggled.player.vibrationsOn, 'a reload keeps the progress',
          `vibrationsOn ${again.player.vibrationsOn}`);
    check(again.player.firstLaunch === false, 'a reload is not a first launch');

    // Landscape: the canvas follows the page and the game keeps running.
    await page.setViewportSize({ width: phone.height, height: phone.width });
    await page.waitForFunction((w) => Module.canvas.width === w, phone.height * phone.scale, { timeout: 5000 })
      .catch(() => {});
    const landscape = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(landscape[0] === phone.height * phone.scale && landscape[1] === phone.width * phone.scale,
          'the canvas fills the page in landscape', landscape.join('x'));

    // A second tab waits (the two would write over each other's progress), and starts when
    // the first is closed.
    const second = await context.newPage();
    second.on('pageerror', (e) => errors.push(String(e)));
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
    check(errors.length === 0, 'no errors on the page', errors.slice(0, 3).join(' | '));
  } finally {
    await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

try {
  await main();
} catch (e) {
  check(false, 'the browser test ran', e.message);
}
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
