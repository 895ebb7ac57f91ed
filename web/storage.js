// The data dir's copy in IndexedDB, written change by change.
//
// /data lives in memory (MEMFS). Every write under it is noted (file and byte range); at the end
// of a frame that wrote, the bytes that really differ from the stored copy are handed to
// IndexedDB as patches, all of the frame's in one transaction: a page closed at any moment
// comes back as it was after some whole frame. The database runs without a journal on disk here
// (its pages change in place), so a save stores the few bytes it changed, not 4 KB WAL frames.
// Now and then the patches are folded into the stored files (64 KB blocks, only those changed),
// in one transaction as well.
//
// IndexedDB "cellblock-data": `blocks` ("path#n" -> bytes), `files` (path -> {size}), `patches`
// (in order: {path, at, bytes} | {path, size} | {path, gone}). A browser that kept an older page's
// copy (emscripten's IDBFS, database "/data") has it read once and stored here.
var CellblockStore = (function () {
  var BLOCK = 65536;
  var FOLD_AFTER = 1 << 20;  // bytes of patches before they are folded into the blocks
  var GAP = 32;              // unchanged bytes a patch may span rather than start another

  function request(r) {
    return new Promise(function (ok, fail) { r.onsuccess = function () { ok(r.result); }; r.onerror = function () { fail(r.error); }; });
  }
  function done(tx) {
    return new Promise(function (ok, fail) {
      tx.oncomplete = ok;
      tx.onabort = tx.onerror = function () { fail(tx.error || new Error('IndexedDB transaction aborted')); };
    });
  }

  function Store(root) {
    this.root = root;           // '/data'
    this.db = null;
    this.mirror = {};           // path -> Uint8Array: what IndexedDB holds (patches included)
    this.noted = {};            // path -> [[from, to], ...] written since the last frame, or true: all of it
    this.renamed = false;       // a name changed: every file is compared
    this.pending = [];          // patches not yet handed over
    this.folded = {};           // path -> {block: true}: blocks whose stored copy is behind
    this.patchBytes = 0;        // bytes in `patches` since the last fold
    this.busy = false;
    this.bytes = 0;             // bytes handed to IndexedDB since the page opened
    this.transactions = 0;
  }

  Store.prototype.inside = function (path) { return typeof path === 'string' && path.indexOf(this.root + '/') === 0; };

  Store.prototype.noteWrite = function (path, from, length) {
    if (!this.inside(path) || this.noted[path] === true) return;
    (this.noted[path] = this.noted[path] || []).push([from, from + length]);
  };
  Store.prototype.noteWhole = function (path) { if (this.inside(path)) this.noted[path] = true; };
  Store.prototype.noteNames = function () { this.renamed = true; };
  Store.prototype.changed = function () { return this.renamed || Object.keys(this.noted).length > 0; };

  Store.prototype.open = function () {
    var self = this;
    var opening = indexedDB.open('cellblock-data', 1);
    opening.onupgradeneeded = function () {
      var db = opening.result;
      db.createObjectStore('blocks');
      db.createObjectStore('files');
      db.createObjectStore('patches', { autoIncrement: true });
    };
    return request(opening).then(function (db) { self.db = db; });
  };

  // Reads the stored files into the data dir (and the mirror). Resolves to false when nothing
  // is stored here yet.
  Store.prototype.load = function () {
    var self = this;
    var tx = this.db.transaction(['blocks', 'files', 'patches'], 'readonly');
    var files = tx.objectStore('files'), blocks = tx.objectStore('blocks'), patches = tx.objectStore('patches');
    return Promise.all([request(files.getAllKeys()), request(files.getAll()), request(blocks.getAllKeys()),
                        request(blocks.getAll()), request(patches.getAll())]).then(function (r) {
      var sizes = {}, content = {};
      r[0].forEach(function (path, i) { sizes[path] = r[1][i].size; content[path] = new Uint8Array(r[1][i].size); });
      r[2].forEach(function (key, i) {
        var cut = key.lastIndexOf('#'), path = key.slice(0, cut), at = BLOCK * Number(key.slice(cut + 1));
        if (content[path]) content[path].set(r[3][i].subarray(0, Math.max(0, sizes[path] - at)), at);
      });
      r[4].forEach(function (p) { content[p.path] = apply(content[p.path], p); if (!content[p.path]) delete content[p.path]; });
      Object.keys(content).forEach(function (path) {
        self.write(path, content[path]);
        self.mirror[path] = content[path].slice();
      });
      self.patchBytes = r[4].reduce(function (sum, p) { return sum + (p.bytes ? p.bytes.length : 0); }, 0);
      return r[0].length > 0 || r[4].length > 0;
    });
  };

  function apply(file, p) {
    if (p.gone) return undefined;
    file = file || new Uint8Array(0);
    var size = p.size !== undefined ? p.size : Math.max(file.length, p.at + p.bytes.length);
    if (size !== file.length) {
      var resized = new Uint8Array(size);
      resized.set(file.subarray(0, Math.min(size, file.length)));
      file = resized;
    }
    if (p.bytes) file.set(p.bytes, p.at);
    return file;
  }

  Store.prototype.write = function (path, bytes) {
    var dir = path.slice(0, path.lastIndexOf('/'));
    if (dir && dir !== this.root) FS.mkdirTree(dir);
    FS.writeFile(path, bytes);
  };

  Store.prototype.read = function (path) {
    try {
      var node = FS.lookupPath(path).node;
      if (!FS.isFile(node.mode)) return undefined;
      return node.contents ? new Uint8Array(node.contents.buffer, node.contents.byteOffset, node.usedBytes) : new Uint8Array(0);
    } catch (e) {
      return undefined;  // gone
    }
  };

  Store.prototype.listFiles = function (dir, into) {
    var self = this;
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name, mode = FS.stat(path).mode;
      if (FS.isDir(mode)) self.listFiles(path, into);
      else if (FS.isFile(mode)) into.push(path);
    });
    return into;
  };

  // The patches that make `before` into `now` over the noted ranges (or all of it).
  function diff(path, before, now, ranges) {
    var out = [];
    if (!now) return before ? [{ path: path, gone: true }] : [];
    before = before || new Uint8Array(0);
    if (now.length !== before.length) out.push({ path: path, size: now.length });
    if (ranges === true) ranges = [[0, now.length]];
    ranges.sort(function (a, b) { return a[0] - b[0]; }).forEach(function (range) {
      var end = Math.min(range[1], now.length), i = range[0];
      while (i < end) {
        while (i < end && i < before.length && now[i] === before[i]) i++;
        if (i >= end) break;
        var start = i, same = 0;
        for (; i < end && same < GAP; i++) same = i < before.length && now[i] === before[i] ? same + 1 : 0;
        out.push({ path: path, at: start, bytes: now.slice(start, i - same) });
      }
    });
    return out;
  }

  // At the end of a frame: what it changed becomes patches (and the mirror follows).
  Store.prototype.take = function () {
    var self = this, paths = Object.keys(this.noted), ranges = this.noted;
    if (this.renamed) {
      var all = {};
      this.listFiles(this.root, []).concat(Object.keys(this.mirror)).forEach(function (p) { all[p] = true; });
      paths = Object.keys(all);
      ranges = {};
      paths.forEach(function (p) { ranges[p] = true; });
    }
    this.noted = {};
    this.renamed = false;
    paths.forEach(function (path) {
      var now = self.read(path);
      diff(path, self.mirror[path], now, ranges[path]).forEach(function (p) {
        self.pending.push(p);
        self.mirror[path] = apply(self.mirror[path], p);
        if (!self.mirror[path]) delete self.mirror[path];
        var marks = self.folded[path] = self.folded[path] || {};
        if (p.gone) marks.gone = true;
        for (var b = Math.floor((p.at || 0) / BLOCK); p.bytes && b <= Math.floor((p.at + p.bytes.length) / BLOCK); b++) marks[b] = true;
        if (p.size !== undefined) marks.size = true;
      });
    });
  };

  // Hands the pending patches over (or folds them into the blocks), one transaction at a time.
  Store.prototype.flush = function (then) {
    if (this.busy || !this.pending.length) return;
    var self = this, batch = this.pending, fold = this.patchBytes > FOLD_AFTER;
    this.pending = [];
    this.busy = true;
    var tx = this.db.transaction(['blocks', 'files', 'patches'], 'readwrite');
    var bytes = 0;
    if (fold) {
      var blocks = tx.objectStore('blocks'), files = tx.objectStore('files');
      Object.keys(this.folded).forEach(function (path) {
        var file = self.mirror[path], marks = self.folded[path];
        if (!file) {
          files.delete(path);
          blocks.delete(IDBKeyRange.bound(path + '#', path + '#\uffff'));
          return;
        }
        files.put({ size: file.length }, path);
        if (marks.gone) {  // made again: none of the old blocks stays
          blocks.delete(IDBKeyRange.bound(path + '#', path + '#\uffff'));
          for (var b = 0; b * BLOCK < file.length; b++) marks[b] = true;
        }
        Object.keys(marks).forEach(function (b) {
          if (b === 'size' || b === 'gone') return;
          var piece = file.slice(BLOCK * b, BLOCK * (Number(b) + 1));
          if (piece.length) blocks.put(piece, path + '#' + b); else blocks.delete(path + '#' + b);
          bytes += piece.length;
        });
      });
      tx.objectStore('patches').clear();
    } else {
      var patches = tx.objectStore('patches');
      batch.forEach(function (p) { patches.add(p); bytes += (p.bytes ? p.bytes.length : 0) + p.path.length + 8; });
    }
    var folded = this.folded;
    if (fold) this.folded = {};
    done(tx).then(function () {
      self.busy = false;
      self.bytes += bytes;
      self.transactions++;
      self.patchBytes = fold ? 0 : self.patchBytes + bytes;
      if (then) then(null);
    }, function (err) {
      self.busy = false;
      // Nothing of it was stored: the patches are handed over again, the marks come back.
      self.pending = batch.concat(self.pending);
      if (fold) {
        Object.keys(folded).forEach(function (path) {
          var marks = self.folded[path] = self.folded[path] || {};
          Object.keys(folded[path]).forEach(function (b) { marks[b] = true; });
        });
      }
      if (then) then(err);
    });
  };

  return Store;
})();
