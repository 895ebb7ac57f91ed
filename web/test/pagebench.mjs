// The page row of scripts/bench: the page in a phone's viewport (360x640 CSS px at DPR 3) under
// chromium's CPU throttling at 4x (the usual stand-in for a mid-range phone), the autopilot
// playing. Prints the median of the game's own work a frame (input, update, drawing calls; not
// the browser's compositing or the GPU) over 240 frames, and the draw calls a frame, as
//   RESULT page_frame_ms V / RESULT page_draw_calls V / RESULT page_canvas WxH
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { existsSync, readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { extname, join, resolve, dirname } from 'node:path';
import { tmpdir } from 'node:os';
import { fileURLToPath } from 'node:url';

const site = resolve(dirname(fileURLToPath(import.meta.url)), '../../build-web');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = createServer((req, res) => {
  const path = new URL(req.url, 'http://localhost').pathname;
  const file = join(site, path === '/' ? 'index.html' : path);
  if (!file.startsWith(site) || !existsSync(file)) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
  res.end(readFileSync(file));
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));

// Every draw call the page makes, counted per animation frame.
function countDraws() {
  window.cellblockDraws = { calls: 0, frames: 0 };
  const proto = WebGL2RenderingContext.prototype;
  for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'drawRangeElements']) {
    const original = proto[name];
    proto[name] = function (...args) { window.cellblockDraws.calls++; return original.apply(this, args); };
  }
  const tick = () => { window.cellblockDraws.frames++; requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
}

const profile = mkdtempSync(join(tmpdir(), 'cellblock-bench-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-first-run'],
  viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
});
try {
  await context.addInitScript(countDraws);
  const page = context.pages()[0] || await context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/?bot`);
  await page.waitForFunction(() => typeof Module === 'object' && Module.cellblockFirstFrameAt > 0, null, { timeout: 60000 });
  await page.waitForTimeout(3000);  // the start's one-off work out of the way
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const before = await page.evaluate(() => ({ ...window.cellblockDraws }));
  // 240 frames of the game under throttling.
  await page.waitForFunction((f) => window.cellblockDraws.frames >= f, before.frames + 260, { timeout: 120000, polling: 500 });
  const after = await page.evaluate(() => ({ ...window.cellblockDraws }));
  const median = await page.evaluate(() => Module.ccall('cellblock_frame_ms_median', 'number', [], []));
  const canvas = await page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  console.log(`RESULT page_frame_ms ${median.toFixed(2)}`);
  console.log(`RESULT page_draw_calls ${((after.calls - before.calls) / (after.frames - before.frames)).toFixed(0)}`);
  console.log(`RESULT page_canvas ${canvas}`);
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
