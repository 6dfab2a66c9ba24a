// The game's saves in a browser page. The data folder lives in the module's memory file system;
// this keeps a copy of it in the page's IndexedDB, loaded before the game starts and written again
// each time the game has finished saving. It also keeps to one game per browser profile: two tabs
// on one set of saves would each save what they hold and erase the other's play.
//
// The page learns what happens through the console: "kestrova: saves loaded" once the copy is in
// place (before the game starts), "kestrova: saves synced" each time a copy finished with nothing
// newer waiting, "kestrova: another tab" when another tab holds the game (it does not start here).
(function () {
  // Only the page's own thread: not the game's worker threads, and not Node.js (no IndexedDB).
  if (typeof window !== 'object' || Module['ENVIRONMENT_IS_PTHREAD']) return;

  var root = '/data'; // the game's data folder is /data/kestrova
  var lockName = 'kestrova-game';

  var copying = false; // a copy is being written
  var again = false; // the saves changed while it was
  var lastSnapshot = 0; // Date.now() when the latest copy read the folder
  var waiting = []; // callbacks of a sync asked for, run when a copy taken after it is written

  function say(line) {
    console.log('kestrova: ' + line);
  }

  // One copy of the whole folder, read in one go. The folder is read at one moment (nothing else
  // runs on this thread meanwhile, and the game's threads reach the file system through it), and the
  // copy is written in one IndexedDB transaction: what is stored is always a state the game was in,
  // never a store from one moment beside its log from another.
  function copy() {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    var done = waiting;
    waiting = [];
    var mount = FS.lookupPath(root).node.mount;
    IDBFS.getRemoteSet(mount, function (err, remote) {
      if (err) return finished(err, done);
      IDBFS.getLocalSet(mount, function (err, local) {
        if (err) return finished(err, done);
        // A file is written when its time differs from the stored one, and also when it changed
        // since the latest copy began: a change in that same millisecond keeps the time it had.
        var since = lastSnapshot;
        lastSnapshot = Date.now();
        Object.keys(local.entries).forEach(function (path) {
          if (local.entries[path].timestamp.getTime() >= since) delete remote.entries[path];
        });
        IDBFS.reconcile(local, remote, function (err) {
          finished(err, done);
        });
      });
    });
  }

  function finished(err, done) {
    copying = false;
    if (err) console.warn('kestrova: the saves could not be kept in this browser: ' + err);
    if (again) {
      again = false;
      copy();
    } else if (!err) {
      say('saves synced');
    }
    done.forEach(function (callback) {
      callback(!err);
    });
  }

  // The game calls this (on this thread) each time its saves are written.
  Module['kestrovaSavesChanged'] = copy;

  // Everything the game has saved, flushed and copied; `callback(ok)` once it is stored. The page
  // calls it when it is hidden (a phone may close a tab in the background without a word).
  Module['kestrovaSyncSaves'] = function (callback) {
    if (Module['calledRun'] && Module['_kestrova_flush_saves']) Module['_kestrova_flush_saves']();
    if (callback) waiting.push(callback);
    copy();
  };

  function refuse() {
    say('another tab');
    if (Module['kestrovaRefused']) Module['kestrovaRefused']();
  }

  function loadSaves() {
    ENV['XDG_DATA_HOME'] = root;
    FS.mkdir(root);
    FS.mount(IDBFS, {}, root);
    FS.syncfs(true, function (err) {
      if (err) console.warn('kestrova: no saves could be read from this browser: ' + err);
      else say('saves loaded');
      lastSnapshot = Date.now();
      removeRunDependency('kestrova-saves');
    });
  }

  Module['preRun'] = Module['preRun'] || [];
  if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
  Module['preRun'].push(function () {
    addRunDependency('kestrova-saves');
    if (!navigator.locks) {
      // Without the Web Locks API (an old browser, or a page not served securely) one game per
      // profile cannot be told; the game still plays.
      console.warn('kestrova: this browser cannot tell whether another tab plays the game');
      loadSaves();
      return;
    }
    navigator.locks.request(lockName, {ifAvailable: true}, function (lock) {
      if (!lock) {
        refuse();
        return undefined;
      }
      loadSaves();
      // Held for as long as the page lives; the browser lets it go when the tab closes.
      return new Promise(function () {});
    });
  });
})();
