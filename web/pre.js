// Runs before the game's main(): the command line, and the data dir on IndexedDB.
//
// /data is an IDBFS mount: read back from IndexedDB before main() opens the database, written
// back at the end of every frame that changed a file under it (the game calls
// Module.cellblockFrameEnd after each frame). When the stored progress cannot be read, nothing
// is ever written back over it: the page says so and plays without keeping progress.
// The page's address may add ?reset (start as a first launch, the old progress kept aside),
// ?frame-times (the frame-time overlay) and ?bot (the autopilot plays until touched).
// ?reset is taken once: it leaves the address, so a reload goes on with the new game.
Module['arguments'] = (function () {
  var query = new URLSearchParams(typeof location === 'object' ? location.search : '');
  var args = ['--data-dir', '/data', '--assets', '/assets'];
  if (query.has('reset')) {
    args.push('--reset');
    query.delete('reset');
    var rest = query.toString();
    history.replaceState(history.state, '', location.pathname + (rest ? '?' + rest : '') + location.hash);
  }
  if (query.has('frame-times')) args.push('--frame-times');
  if (query.has('bot')) args.push('--bot');
  return args;
})();

// The browser keeps a page's audio suspended until a gesture. SDL resumes it on touchstart,
// which Chromium does not count as one (touchend and pointerup it does): every gesture while
// suspended resumes it here. A hidden tab is silent, and plays again when shown.
if (typeof window === 'object' && typeof window.AudioContext === 'function') (function () {
  var contexts = Module['cellblockAudio'] = [];
  var Original = window.AudioContext;
  window.AudioContext = function () {
    var context = Reflect.construct(Original, arguments);
    contexts.push(context);
    return context;
  };
  window.AudioContext.prototype = Original.prototype;
  var hidden = function () { return document.visibilityState === 'hidden'; };
  var wake = function () {
    if (hidden()) return;
    contexts.forEach(function (c) { if (c.state === 'suspended') c.resume(); });
  };
  ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function (name) {
    document.addEventListener(name, wake, true);
  });
  document.addEventListener('visibilitychange', function () {
    if (!hidden()) { wake(); return; }
    contexts.forEach(function (c) { if (c.state === 'running') c.suspend(); });
  });
})();

Module['cellblockStorage'] = { loaded: false, error: null, store: null };

Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  var storage = Module['cellblockStorage'];
  var store = storage.store = new CellblockStore('/data');
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');  // in memory; IDBFS's own copy is only read, from an older page
  var pathOf = function (target) {
    if (typeof target === 'string') return target;
    var stream = target && typeof target === 'object' ? target : FS.getStream(target);
    return stream && stream.path;
  };
  // Every change to a file goes through one of these.
  var write = FS.write;
  FS.write = function (stream, buffer, offset, length, position) {
    store.noteWrite(stream.path, typeof position === 'number' ? position : stream.position, length);
    return write.apply(FS, arguments);
  };
  ['ftruncate', 'truncate', 'create'].forEach(function (name) {
    var original = FS[name];
    FS[name] = function (target) {
      store.noteWrite(pathOf(target), 0, 0);
      return original.apply(FS, arguments);
    };
  });
  ['unlink', 'rename', 'rmdir'].forEach(function (name) {
    var original = FS[name];
    FS[name] = function () {
      store.noteNames();
      return original.apply(FS, arguments);
    };
  });
  addRunDependency('cellblock-storage');
  var unreadable = function (err) {
    storage.error = 'the saved progress could not be read (' + err + '); this session will not be kept';
    console.error('cellblock: ' + storage.error);
    if (Module['cellblockNotice']) Module['cellblockNotice']('Progress is not kept: ' + storage.error + '.');
    removeRunDependency('cellblock-storage');
  };
  var ready = function () {
    // A new data dir gets the level's mesh as the build baked it (the game checks it).
    if (!FS.analyzePath('/data/level.navmesh').exists && FS.analyzePath('/seed/level.navmesh').exists)
      FS.writeFile('/data/level.navmesh', FS.readFile('/seed/level.navmesh'));
    store.noted = {};
    storage.loaded = true;
    removeRunDependency('cellblock-storage');
  };
  // Like the lock file on the desktop (which IndexedDB cannot hold): one tab of this site plays
  // at a time, or each would write its own progress over the other's. A second tab waits.
  holdTheGameLock(function () {
    store.open().then(function () { return store.load(); }).then(function (found) {
      if (found) { ready(); return; }
      // Nothing here yet: an older page's copy, if any, is taken over whole.
      FS.syncfs(true, function (err) {
        if (err) { unreadable(err); return; }
        ready();
        store.noteNames();
      });
    }).catch(unreadable);
  });
});

function holdTheGameLock(then) {
  if (typeof navigator !== 'object' || !navigator.locks) { then(); return; }
  var waiting = setTimeout(function () {
    Module['cellblockStorage'].waitingForLock = true;
    if (Module['setStatus'])
      Module['setStatus']('Cellblock is open in another tab of this browser: it starts here once that one is closed.');
  }, 1500);
  navigator.locks.request('cellblock-game', function () {
    clearTimeout(waiting);
    Module['cellblockStorage'].waitingForLock = false;
    if (Module['setStatus']) Module['setStatus']('');
    then();
    return new Promise(function () {});  // held for the page's life
  });
}

// After each frame: what it wrote goes to IndexedDB (a transaction still running when the next
// frame writes is followed by another once it is done).
Module['cellblockFrameEnd'] = function () {
  if (!Module['cellblockFirstFrameAt']) {
    Module['cellblockFirstFrameAt'] = performance.now();
    if (Module['cellblockFirstFrame']) Module['cellblockFirstFrame']();
    if (Module['cellblockStarted']) setTimeout(Module['cellblockStarted'], 0);
  }
  var storage = Module['cellblockStorage'];
  if (!storage.loaded) return;
  var store = storage.store;
  if (store.changed()) store.take();
  store.flush(function (err) {
    if (err) console.error('cellblock: saving to IndexedDB failed: ' + err);
    else if (store.pending.length) Module['cellblockFrameEnd']();  // what came in meanwhile
  });
};

// A tab sent to the background stops getting frames: what is still unsynced goes now.
if (typeof document === 'object') {
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['cellblockFrameEnd']();
  });
}

// WebGL answers some state queries only after a round trip that waits for the GPU to finish
// everything queued (the scissor box and the blend settings among them), and Dear ImGui's
// OpenGL backend reads them every frame to put them back. They are kept here as they are set,
// and answered without the wait.
if (typeof WebGL2RenderingContext === 'function') (function (gl) {
  var SCISSOR_BOX = 0x0C10, BLEND_SRC_RGB = 0x80C9, BLEND_DST_RGB = 0x80C8, BLEND_SRC_ALPHA = 0x80CB,
      BLEND_DST_ALPHA = 0x80CA, BLEND_EQUATION_RGB = 0x8009, BLEND_EQUATION_ALPHA = 0x883D;
  var known = function (context) { return context.cellblockState || (context.cellblockState = {}); };
  var wrap = function (name, record) {
    var original = gl[name];
    gl[name] = function () {
      record(known(this), arguments);
      return original.apply(this, arguments);
    };
  };
  wrap('scissor', function (s, a) { s[SCISSOR_BOX] = new Int32Array([a[0], a[1], a[2], a[3]]); });
  wrap('blendFunc', function (s, a) {
    s[BLEND_SRC_RGB] = s[BLEND_SRC_ALPHA] = a[0];
    s[BLEND_DST_RGB] = s[BLEND_DST_ALPHA] = a[1];
  });
  wrap('blendFuncSeparate', function (s, a) {
    s[BLEND_SRC_RGB] = a[0]; s[BLEND_DST_RGB] = a[1]; s[BLEND_SRC_ALPHA] = a[2]; s[BLEND_DST_ALPHA] = a[3];
  });
  wrap('blendEquation', function (s, a) { s[BLEND_EQUATION_RGB] = s[BLEND_EQUATION_ALPHA] = a[0]; });
  wrap('blendEquationSeparate', function (s, a) { s[BLEND_EQUATION_RGB] = a[0]; s[BLEND_EQUATION_ALPHA] = a[1]; });
  var getParameter = gl.getParameter;
  gl.getParameter = function (name) {
    var s = known(this);
    if (s[name] === undefined) {
      // The first answer comes from WebGL itself; from then on the record is kept current.
      if (name !== SCISSOR_BOX && name !== BLEND_SRC_RGB && name !== BLEND_DST_RGB && name !== BLEND_SRC_ALPHA &&
          name !== BLEND_DST_ALPHA && name !== BLEND_EQUATION_RGB && name !== BLEND_EQUATION_ALPHA)
        return getParameter.call(this, name);
      s[name] = getParameter.call(this, name);
    }
    return name === SCISSOR_BOX ? new Int32Array(s[name]) : s[name];
  };
})(WebGL2RenderingContext.prototype);
