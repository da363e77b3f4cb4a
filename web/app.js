// The page as an app: the build's version in every file's address, the
// service worker that keeps the page for offline play, the loading bar, the
// saves in the browser's storage (the tab's lock on them, persistent storage,
// the save when the page is hidden or closes, EXPORT SAVES and IMPORT SAVES)
// and the test runs an address starts.
// web/page.html builds the Module from these pieces.
'use strict';
(function () {
  // The build writes its version here and into sw.js.
  var kVersion = '@VERSION@';
  var kSaveFolder = '/savedata';
  var kLockName = 'morvane-saves';
  // What a run from the address may write to: the page's own memory.
  var kTestOutputFolder = '/tmp/';
  var kOutputFlags = ['--record', '--trace', '--screenshot', '--dump-state', '--save-dir'];
  var kBytesInMegabyte = 1e6;
  // The file the page and the game pass the saves in (platform/web.cpp).
  var kTransferFile = '/tmp/morvane-saves';
  var kExportName = 'morvane-saves.dat';
  var kExportAsked = 1, kImportAsked = 2;
  var kReloadAfterImportMillis = 1500;
  // Where a closing page keeps its saves until the next load writes them
  // into the browser's storage.
  var kClosingSavesKey = 'morvane-closing-saves';

  // The command line comes from the address: each arg=VALUE is one argument
  // (the tests' runs: ?arg=--headless&arg=--frames&arg=900). Such a run is a
  // test: it never reads or writes the player's saves.
  var args = new URLSearchParams(location.search).getAll('arg');
  var testRun = args.length > 0;

  // Why the address's run may not start ('' when it may): its outputs name
  // only the page's /tmp.
  function refusedArguments() {
    for (var i = 0; i < args.length; i++) {
      var flag = args[i], value = null;
      var equals = flag.indexOf('=');
      if (flag.slice(0, 2) === '--' && equals > 0) {
        value = flag.slice(equals + 1);
        flag = flag.slice(0, equals);
      }
      if (kOutputFlags.indexOf(flag) < 0) continue;
      if (value === null) value = i + 1 < args.length ? args[++i] : '';
      var parts = value.split('/');
      if (value.indexOf(kTestOutputFolder) !== 0 || parts.indexOf('..') >= 0 ||
          parts.indexOf('.') >= 0) {
        return flag + ' ' + value + ': a test run writes only under ' + kTestOutputFolder;
      }
    }
    return '';
  }

  // The loading bar under the cover's text, while the data download.
  var bar = null;
  function showProgress(text) {
    var parts = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (!parts) return (text || '').replace(/\(\d+\/\d+\)/, '');
    var done = Number(parts[1]), whole = Number(parts[2]);
    var percent = whole > 0 ? Math.floor(100 * done / whole) : 0;
    if (!bar) {
      bar = document.createElement('div');
      bar.id = 'loading';
      bar.innerHTML = '<div></div>';
      document.getElementById('game').appendChild(bar);
    }
    bar.firstChild.style.width = percent + '%';
    return 'Downloading the game… ' + (done / kBytesInMegabyte).toFixed(1) + ' of ' +
           (whole / kBytesInMegabyte).toFixed(1) + ' MB (' + percent + ' %)';
  }

  function hideProgress() {
    if (bar) bar.remove();
    bar = null;
  }

  // The page and its files stay in the browser for offline play; a new build
  // replaces them at the next load. Registered once the game runs, when its
  // files are in the browser's cache (no second download).
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || kVersion.charAt(0) === '@') return;
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.error('morvane: the page cannot be kept for offline play: ' + error);
    });
  }

  // The saves live in the browser's storage, read before the game starts.
  // Only one tab of the game holds them; another says so and saves nothing.
  // A test run gets the page's memory instead and touches nothing stored.
  function openSaves(Module) {
    Module.FS.mkdir(kSaveFolder);
    if (testRun) {
      Module.morvaneHoldsSaves = true;  // its own, in memory: no other tab shares them
      return;
    }
    Module.FS.mount(Module.IDBFS, {}, kSaveFolder);
    Module.addRunDependency('saves');
    var loaded = function () {
      Module.FS.syncfs(true, function (error) {
        if (error) console.error('morvane: the saves in the browser cannot be read: ' + error);
        if (!Module.morvaneHoldsSaves) return Module.removeRunDependency('saves');
        takeClosingSaves(Module, function () { Module.removeRunDependency('saves'); });
      });
    };
    if (!navigator.locks) {
      Module.morvaneHoldsSaves = true;
      loaded();
      return;
    }
    navigator.locks.request(kLockName, { ifAvailable: true }, function (lock) {
      Module.morvaneHoldsSaves = lock !== null;
      loaded();
      if (!lock) return undefined;
      // Held until the game ends (or the tab closes).
      return new Promise(function (release) {
        Module.morvaneReleaseSaves = function () {
          Module.morvaneReleaseSaves = null;
          release();
        };
      });
    });
  }

  // A page closing during play cannot wait for the browser's storage (its
  // writes would be cut off): the game's save goes into localStorage, which
  // writes at once, the whole save folder as it then stands; the next load
  // puts it into the browser's storage before the game starts.
  function keepClosingSaves() {
    var FS = window.Module.FS, files = {};
    try {
      FS.readdir(kSaveFolder).forEach(function (name) {
        if (name === '.' || name === '..' || name.indexOf('.tmp') >= 0) return;
        var bytes = FS.readFile(kSaveFolder + '/' + name), text = '';
        for (var i = 0; i < bytes.length; i += 8192) {
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
        }
        files[name] = btoa(text);
      });
      localStorage.setItem(kClosingSavesKey, JSON.stringify(files));
    } catch (error) {
      console.error('morvane: the closing page cannot keep the saves: ' + error);
      return false;
    }
    FS.syncfs(false, function () {});  // the storage too, if the browser lets it finish
    return true;
  }

  function takeClosingSaves(Module, then) {
    var kept = null;
    try { kept = JSON.parse(localStorage.getItem(kClosingSavesKey) || 'null'); } catch (error) {}
    if (!kept) return then();
    Object.keys(kept).forEach(function (name) {
      if (name.indexOf('/') >= 0) return;
      var text = atob(kept[name]), bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      Module.FS.writeFile(kSaveFolder + '/' + name, bytes);
    });
    Module.FS.syncfs(false, function (error) {
      if (error) console.error('morvane: the saves kept at the last close cannot be stored: ' + error);
      else localStorage.removeItem(kClosingSavesKey);
      then();
    });
  }

  // At the first save the page asks the browser to keep its storage (not
  // to clear it when space runs short).
  var askedToPersist = false;
  function saved() {
    if (testRun || askedToPersist || !navigator.storage || !navigator.storage.persist) return;
    askedToPersist = true;
    navigator.storage.persist().then(function (granted) {
      window.Module.morvanePersisted = granted;
    });
  }

  // A page hidden during play (another app, the tab closing, the phone
  // locking) saves at once, as a closed window does: a hidden page gets no
  // more frames.
  function pageHidden() {
    var Module = window.Module;
    if (!Module || !Module.morvaneRunning) return;
    Module._MorvanePageHidden();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') pageHidden();
  });
  window.addEventListener('pagehide', function (event) {
    var Module = window.Module;
    if (Module && !event.persisted && !testRun && Module.morvaneHoldsSaves) {
      Module.morvanePageClosing = true;
      if (Module.morvaneSettleSync) Module.morvaneSettleSync();
    }
    pageHidden();
  });
  window.addEventListener('pageshow', function () {
    if (window.Module) window.Module.morvanePageClosing = false;
  });

  // A game that has ended, for any reason, lets another tab have the saves.
  function gameEnded() {
    var Module = window.Module;
    if (Module && Module.morvaneReleaseSaves) Module.morvaneReleaseSaves();
  }

  // EXPORT SAVES and IMPORT SAVES, in the page's bar. The game does both
  // before its next frame (an import only on the title), then answers
  // through morvaneTransferDone once the browser's storage has the files.
  var transferNote = null;
  function tell(text) {
    transferNote.textContent = text;
    transferNote.title = text;
  }

  function askGame(kind, then) {
    var Module = window.Module;
    if (!Module || !Module.morvaneRunning || testRun) {
      tell('The saves can be moved only while the game runs.');
      return;
    }
    Module.morvaneTransferDone = function (done, message) {
      Module.morvaneTransferDone = null;
      then(done, message);
    };
    Module.morvaneTransferKind = kind;
  }

  function exportSaves() {
    askGame(kExportAsked, function (done, message) {
      if (!done) return tell('NOT EXPORTED: ' + message);
      var bytes = window.Module.FS.readFile(kTransferFile);
      window.Module.FS.unlink(kTransferFile);
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      link.download = kExportName;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 0);
      tell('EXPORTED: ' + kExportName + ' (' + bytes.length + ' bytes)');
    });
  }

  function importSaves(file) {
    file.arrayBuffer().then(function (buffer) {
      window.Module.FS.writeFile(kTransferFile, new Uint8Array(buffer));
      askGame(kImportAsked, function (done, message) {
        try { window.Module.FS.unlink(kTransferFile); } catch (error) {}
        tell(message);
        // The title, the keys and the settings are read again from the new files.
        if (done) setTimeout(function () { location.reload(); }, kReloadAfterImportMillis);
      });
    }, function (error) { tell('NOT IMPORTED: the file cannot be read (' + error + ')'); });
  }

  function addSavesMenu() {
    var bar = document.getElementById('bar');
    if (!bar || testRun) return;
    var picker = document.createElement('input');
    picker.type = 'file';
    picker.id = 'importfile';
    picker.style.display = 'none';
    picker.addEventListener('change', function () {
      if (picker.files.length) importSaves(picker.files[0]);
      picker.value = '';
    });
    transferNote = document.createElement('span');
    transferNote.id = 'savesnote';
    var buttons = [['exportsaves', 'EXPORT SAVES', exportSaves],
                   ['importsaves', 'IMPORT SAVES', function () { picker.click(); }]];
    var place = document.getElementById('full');
    buttons.forEach(function (made) {
      var button = document.createElement('button');
      button.type = 'button';
      button.id = made[0];
      button.textContent = made[1];
      button.addEventListener('click', made[2]);
      bar.insertBefore(button, place);
    });
    bar.insertBefore(transferNote, place);
    bar.appendChild(picker);
  }

  // Before a test run starts the page says what it is.
  function noteTestRun() {
    if (!testRun) return;
    var note = document.createElement('div');
    note.id = 'testrun';
    note.textContent = 'Test run started by the address: it uses none of your saves and keeps nothing.';
    document.body.appendChild(note);
  }
  function addPageParts() {
    noteTestRun();
    addSavesMenu();
  }
  if (document.readyState !== 'loading') addPageParts();
  else document.addEventListener('DOMContentLoaded', addPageParts);

  window.morvaneApp = {
    version: kVersion,
    args: args,
    testRun: testRun,
    refusedArguments: refusedArguments,
    // Every file the page loads carries the build's version.
    locateFile: function (path) { return path + '?v=' + kVersion; },
    showProgress: showProgress,
    hideProgress: hideProgress,
    keepForOffline: keepForOffline,
    openSaves: openSaves,
    saved: saved,
    keepClosingSaves: keepClosingSaves,
    gameEnded: gameEnded,
  };
})();
