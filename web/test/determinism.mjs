// The same seeded script through the native game and the WebAssembly one under node: every
// answer must be the same, the `state` ones field by field (floats included, as printed).
// Usage: node determinism.mjs NATIVE_BINARY WASM_JS SCRIPT. Ends with "N passed, N failed".
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [nativeBinary, wasmJs, script] = process.argv.slice(2);
const seed = '7';

function run(command, args) {
  const dataDir = mkdtempSync(join(tmpdir(), 'cellblock-determinism-'));
  try {
    const started = Date.now();
    const out = execFileSync(command, [...args, '--headless', '--seed', seed, '--data-dir', dataDir, '--script', script],
                             { encoding: 'utf8', maxBuffer: 64 << 20, stdio: ['ignore', 'pipe', 'inherit'] });
    return { lines: out.trim().split('\n'), seconds: (Date.now() - started) / 1000 };
  } finally {
    rmSync(dataDir, { recursive: true, force: true });
  }
}

// The first place two answers part, as a path and both values.
function firstDifference(a, b, path = '') {
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || (a === null) !== (b === null))
    return `${path || '.'}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`;
  if (a && typeof a === 'object') {
    const keys = [...new Set([...Object.keys(a), ...Object.keys(b)])];
    for (const k of keys) {
      const d = firstDifference(a[k], b[k], `${path}.${k}`);
      if (d) return d;
    }
    return null;
  }
  return a === b ? null : `${path}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`;
}

let passed = 0, failed = 0;
const native = run(nativeBinary, []);
const wasm = run(process.execPath, ['--no-experimental-fetch', wasmJs]);
console.log(`info native ${native.seconds.toFixed(1)} s, wasm under node ${wasm.seconds.toFixed(1)} s`);
const count = Math.max(native.lines.length, wasm.lines.length);
let states = 0, differences = 0;
for (let i = 0; i < count; i++) {
  const a = JSON.parse(native.lines[i] ?? 'null'), b = JSON.parse(wasm.lines[i] ?? 'null');
  if (a && a.state) states++;
  const d = firstDifference(a, b);
  if (d) {
    differences++;
    if (differences <= 5) console.log(`FAIL answer ${i + 1} differs at ${d}`);
  }
}
// The final state's text, hashed, for comparing with runs elsewhere.
const hash = (lines) => createHash('sha256').update(lines.filter((l) => l.includes('"state"')).pop() || '').digest('hex');
console.log(`info final state sha256: native ${hash(native.lines).slice(0, 16)}, wasm ${hash(wasm.lines).slice(0, 16)}`);
if (differences === 0 && states > 0) passed++;
else failed++;
console.log(`${differences === 0 ? 'ok  ' : 'FAIL'} ${count} answers (${states} states) the same in both builds`);
console.log(`determinism: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
