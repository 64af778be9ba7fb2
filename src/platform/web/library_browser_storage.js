// The data folder's copy in the browser's IndexedDB, for BrowserStorage.cpp
// (linked into orchard.js with --js-library). The folder itself lives in
// memory (MEMFS); it is filled from the database once at start and written
// back whole after every completed write. The records keep the layout of
// emscripten's IDBFS, which earlier builds used, so that their progress still
// loads: one database named by the folder, version 21, the store "FILE_DATA"
// with a "timestamp" index, one record a path, {timestamp, mode[, contents]}.
//
// Every way the browser's storage can fail ends here, said once in
// Module.orchardStorage and to the page (Module.orchardSaveTrouble): no
// IndexedDB, an open that throws, fails or never ends (site data blocked), a
// read that fails, and a copy that fails or is aborted (a full quota aborts
// the transaction and fires nothing else). The game plays on in memory; a
// folder that could not be read is never written over.
mergeInto(LibraryManager.library, {
  $orchardStore__deps: ['$FS'],
  $orchardStore: {
    // Long enough for a phone under load; a request that takes longer has failed.
    waitMs: 15000,
    storeName: 'FILE_DATA',
    db: null,

    // Set when the browser closed the connection itself (the site's data cleared).
    closedByBrowser: false,

    // Tells the page what went wrong ("unavailable", "full", "failed"), once
    // until a copy succeeds again, and then that it did ("cleared": after the
    // site's data was cleared; "saved again": after a failure it was told).
    tell: function(state, kind) {
      var trouble = kind === 'unavailable' || kind === 'full' || kind === 'failed';
      if (trouble ? state.told === kind : !state.told && kind !== 'cleared') return;
      state.told = trouble ? kind : '';
      if (Module['orchardSaveTrouble']) Module['orchardSaveTrouble'](kind);
    },

    // Runs done(error, value) once: from the first of the request's ends,
    // or from the watchdog.
    once: function(done) {
      var settled = false;
      var timer = setTimeout(function() { finish(new Error('no answer within ' + orchardStore.waitMs / 1000 + ' s')); },
                             orchardStore.waitMs);
      function finish(error, value) {
        if (settled) return false;
        settled = true;
        clearTimeout(timer);
        done(error, value);
        return true;
      }
      return finish;
    },

    open: function(name, done) {
      if (orchardStore.db) return done(null, orchardStore.db);
      var finish = orchardStore.once(done);
      var request;
      try {
        var factory = typeof indexedDB != 'undefined' ? indexedDB : null;
        if (!factory) return finish(new Error('this browser has no IndexedDB'));
        request = factory.open(name, 21);
      } catch (error) {
        return finish(error);
      }
      request.onupgradeneeded = function() {
        try {
          var db = request.result;
          var store = db.objectStoreNames.contains(orchardStore.storeName)
                          ? request.transaction.objectStore(orchardStore.storeName)
                          : db.createObjectStore(orchardStore.storeName);
          if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
        } catch (error) {
          // The open then fails, and says why.
          console.info('orchard: the database could not be made ready: ' + error);
        }
      };
      request.onsuccess = function() {
        var db = request.result;
        // The browser closes the connection when the site's data is cleared.
        db.onclose = function() {
          if (orchardStore.db !== db) return;
          orchardStore.db = null;
          orchardStore.closedByBrowser = true;
        };
        db.onversionchange = function() { db.close(); if (orchardStore.db === db) orchardStore.db = null; };
        if (finish(null, db)) {
          orchardStore.db = db;
        } else {
          db.close();
        }
      };
      request.onerror = function(event) {
        event.preventDefault();
        finish(request.error || new Error('the database did not open'));
      };
    },

    // Runs work(store) in one transaction; done(error) once it committed or failed.
    transact: function(db, mode, work, done) {
      var finish = orchardStore.once(done);
      var transaction;
      try {
        transaction = db.transaction([orchardStore.storeName], mode);
        work(transaction.objectStore(orchardStore.storeName));
      } catch (error) {
        return finish(error);
      }
      transaction.oncomplete = function() { finish(null); };
      transaction.onerror = function(event) {
        event.preventDefault();
        finish(transaction.error || new Error('the transaction failed'));
      };
      transaction.onabort = function() { finish(transaction.error || new Error('the transaction was aborted')); };
    },

    // What the database holds for the folder: only records under it, of the
    // kinds the folder has, are taken (the storage is outside input).
    read: function(db, folder, done) {
      var records = [];
      orchardStore.transact(db, 'readonly', function(store) {
        store.openCursor().onsuccess = function(event) {
          var cursor = event.target.result;
          if (!cursor) return;
          var path = String(cursor.key);
          var value = cursor.value;
          var inside = path.startsWith(folder + '/') && path.split('/').indexOf('..') < 0;
          if (inside && value && typeof value.mode == 'number' &&
              (FS.isDir(value.mode) || (FS.isFile(value.mode) && value.contents instanceof Uint8Array))) {
            records.push({path: path, value: value});
          } else {
            console.warn('orchard: a record of the browser\'s storage was left out: ' + path);
          }
          cursor.continue();
        };
      }, function(error) { done(error, records); });
    },

    // Puts the records into the folder, folders before the files in them.
    apply: function(records) {
      records.sort(function(a, b) { return a.path < b.path ? -1 : 1; });
      records.forEach(function(record) {
        var value = record.value;
        if (FS.isDir(value.mode)) {
          FS.mkdirTree(record.path, value.mode);
        } else {
          FS.writeFile(record.path, value.contents, {canOwn: true});
        }
        FS.chmod(record.path, value.mode);
        var time = value.timestamp instanceof Date ? value.timestamp.getTime() : Date.now();
        FS.utime(record.path, time, time);
      });
    },

    // Every folder and file under `folder`, as the records to store.
    collect: function(folder) {
      var records = {};
      var pending = [folder];
      while (pending.length) {
        var at = pending.pop();
        FS.readdir(at).forEach(function(name) {
          if (name === '.' || name === '..') return;
          var path = at + '/' + name;
          var stat = FS.stat(path);
          if (FS.isDir(stat.mode)) {
            records[path] = {timestamp: stat.mtime, mode: stat.mode};
            pending.push(path);
          } else if (FS.isFile(stat.mode)) {
            records[path] = {timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path)};
          }
        });
      }
      return records;
    },

    // Writes the whole folder in one transaction and removes the records of
    // what is gone from it.
    write: function(folder, done) {
      orchardStore.open(folder, function(error, db) {
        if (error) return done(error);
        var records;
        try {
          records = orchardStore.collect(folder);
        } catch (collectError) {
          return done(collectError);
        }
        orchardStore.transact(db, 'readwrite', function(store) {
          store.getAllKeys().onsuccess = function(event) {
            event.target.result.forEach(function(key) {
              if (!(key in records)) store.delete(key);
            });
          };
          Object.keys(records).forEach(function(path) { store.put(records[path], path); });
        }, done);
      });
    },
  },

  orchard_storage_mount__deps: ['$orchardStore', '$FS', '$MEMFS'],
  orchard_storage_mount: function(folderAddress) {
    var folder = UTF8ToString(folderAddress);
    var state = Module['orchardStorage'] = {
      ready: false, usable: false, error: '', busy: false, again: false, copies: 0, failures: 0, told: '',
    };
    try {
      FS.mkdir(folder);
    } catch (e) {
      // already there
    }
    FS.mount(MEMFS, {}, folder);
    var unavailable = function(error) {
      state.error = String(error);
      state.ready = true;
      console.info('orchard: the browser\'s storage is not available (' + error + '): progress is kept only while the page is open');
      orchardStore.tell(state, 'unavailable');
    };
    orchardStore.open(folder, function(error, db) {
      if (error) return unavailable(error);
      orchardStore.read(db, folder, function(readError, records) {
        if (readError) return unavailable(readError);
        try {
          orchardStore.apply(records);
        } catch (applyError) {
          return unavailable(applyError);
        }
        state.usable = true;
        state.ready = true;
      });
    });
  },

  orchard_storage_ready: function() { return Module['orchardStorage'] && Module['orchardStorage'].ready ? 1 : 0; },

  orchard_storage_usable: function() { return Module['orchardStorage'] && Module['orchardStorage'].usable ? 1 : 0; },

  orchard_storage_pending: function() {
    var state = Module['orchardStorage'];
    return state && (state.busy || state.again) ? 1 : 0;
  },

  // A tab that handed the game to another (Module.orchardWritesClosed, set by
  // web/shell.html) copies nothing more. A copy asked for while one runs
  // follows it. A copy that fails, as when the site's data was cleared under
  // the open page, is tried once more on a new connection; a second failure
  // ends the copy (the next write tries again) and the page says so.
  orchard_storage_sync__deps: ['$orchardStore'],
  orchard_storage_sync: function(folderAddress) {
    var state = Module['orchardStorage'];
    if (!state || !state.usable || Module['orchardWritesClosed']) return;
    if (state.busy) {
      state.again = true;
      return;
    }
    var folder = UTF8ToString(folderAddress);
    var run = function(retry) {
      state.busy = true;
      state.again = false;
      orchardStore.write(folder, function(error) {
        if (error && !retry) {
          if (orchardStore.db) orchardStore.db.close();
          orchardStore.db = null;
          return run(true);
        }
        state.copies++;
        if (error) {
          state.failures++;
          console.error('orchard: saving the data folder failed: ' + error);
          orchardStore.tell(state, error.name === 'QuotaExceededError' ? 'full' : 'failed');
        } else {
          // A connection lost on the way means the site's data was cleared:
          // the whole folder has just been written to a new database.
          var cleared = retry || orchardStore.closedByBrowser;
          orchardStore.closedByBrowser = false;
          orchardStore.tell(state, cleared ? 'cleared' : 'saved again');
        }
        if (state.again && !Module['orchardWritesClosed']) {
          run(false);
        } else {
          state.busy = false;
          state.again = false;
        }
      });
    };
    run(false);
  },
});
