// Runs before the game's main(): the command line, and the data dir on IndexedDB.
//
// /data is an IDBFS mount: read back from IndexedDB before main() opens the database, written
// back at the end of every frame that changed a file under it (the game calls
// Module.cellblockFrameEnd after each frame). When the stored progress cannot be read, nothing
// is ever written back over it: the page says so and plays without keeping progress.
// The page's address may add ?reset (start as a first launch, the old progress kept aside) and
// ?frame-times (the frame-time overlay).
Module['arguments'] = (function () {
  var query = new URLSearchParams(typeof location === 'object' ? location.search : '');
  var args = ['--data-dir', '/data', '--assets', '/assets'];
  if (query.has('reset')) args.push('--reset');
  if (query.has('frame-times')) args.push('--frame-times');
  return args;
})();

Module['cellblockStorage'] = { loaded: false, dirty: false, busy: false, syncs: 0, error: null };

Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  var storage = Module['cellblockStorage'];
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  var mark = function (path) {
    if (typeof path === 'string' && path.indexOf('/data/') === 0) storage.dirty = true;
  };
  // Every change to a file goes through one of these.
  ['write', 'ftruncate', 'truncate', 'unlink', 'rename', 'rmdir', 'mkdir', 'create'].forEach(function (name) {
    var original = FS[name];
    FS[name] = function (target) {
      mark(typeof target === 'string' ? target : target && typeof target === 'object' ? target.path : FS.getStream(target) && FS.getStream(target).path);
      if (name === 'rename') mark(arguments[1]);
      return original.apply(FS, arguments);
    };
  });
  addRunDependency('cellblock-storage');
  // Like the lock file on the desktop (which IDBFS cannot hold): one tab of this site plays at a
  // time, or each would write its own progress over the other's. A second tab waits for the lock.
  holdTheGameLock(function () { FS.syncfs(true, function (err) {
    if (err) {
      storage.error = 'the saved progress could not be read (' + err + '); this session will not be kept';
      console.error('cellblock: ' + storage.error);
      if (Module['setStatus']) Module['setStatus'](storage.error);
    } else {
      storage.loaded = true;
    }
    removeRunDependency('cellblock-storage');
  }); });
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

// A sync still running when the next frame writes is followed by another once it is done.
Module['cellblockFrameEnd'] = function () {
  var storage = Module['cellblockStorage'];
  if (!storage.loaded || !storage.dirty || storage.busy) return;
  storage.dirty = false;
  storage.busy = true;
  FS.syncfs(false, function (err) {
    storage.busy = false;
    if (err) {
      storage.dirty = true;
      console.error('cellblock: saving to IndexedDB failed: ' + err);
    } else {
      storage.syncs++;
    }
  });
};

// A tab sent to the background stops getting frames: what is still unsynced goes now.
if (typeof document === 'object') {
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['cellblockFrameEnd']();
  });
}
