// Runs inside the game's module: the player's data folder /data is IndexedDB through
// emscripten's IDBFS, loaded before the game starts and written back after every change
// (WebStorage.cpp asks for it). Without storage the game goes on in memory, with a notice.
if (!ENVIRONMENT_IS_PTHREAD) {
  var bpNotice = function (text) {
    if (Module.bpNotice) Module.bpNotice(text);
    else console.warn(text);
  };
  var bpBlock = function (why) {
    if (Module.bpStorageBlocked) return;
    Module.bpStorageBlocked = why;
    console.warn("bubblepaws: browser storage unavailable (" + why + "); progress is kept only until the page closes");
    bpNotice("Progress can't be saved in this browser (storage is blocked or full). You can keep playing.");
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/data");
    try {
      if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("no IndexedDB");
      FS.mount(IDBFS, {}, "/data");
    } catch (e) {
      bpBlock(String(e && e.message ? e.message : e));
      return;
    }
    addRunDependency("bp-storage");
    var settled = false;
    var loaded = function (err) {
      if (settled) return;
      settled = true;
      if (err) bpBlock(String(err && err.message ? err.message : err));
      removeRunDependency("bp-storage");
    };
    // A browser that never answers (storage switched off in some private modes) must not hold
    // the game back.
    setTimeout(function () { loaded(new Error("IndexedDB did not answer")); }, 4000);
    try {
      FS.syncfs(true, loaded);
    } catch (e) {
      loaded(e);
    }
  });
  // One player, one sandboxed origin: file permissions mean nothing here, and files that the
  // C library gave no permission bits (its umask is a stub) must still read back after a reload.
  var bpRuntimeReady = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    FS.ignorePermissions = true;
    if (bpRuntimeReady) bpRuntimeReady();
  };
  var bpSyncing = false, bpSyncAgain = false;
  Module.bpSyncStorage = function () {
    if (Module.bpStorageBlocked) return;
    if (bpSyncing) {
      bpSyncAgain = true;
      return;
    }
    bpSyncing = true;
    // A write refused for want of room aborts IndexedDB's transaction without an error event,
    // and the file system then never answers: a write that takes this long has failed.
    var answered = false;
    var stalled = setTimeout(function () {
      if (answered) return;
      answered = true;
      bpSyncing = false;
      bpBlock("IndexedDB did not finish writing; the storage may be full");
    }, 8000);
    FS.syncfs(false, function (err) {
      if (answered) return;
      answered = true;
      clearTimeout(stalled);
      bpSyncing = false;
      if (err) bpBlock(String(err && err.message ? err.message : err));
      if (Module.bpSynced) Module.bpSynced(!err);
      if (bpSyncAgain) {
        bpSyncAgain = false;
        Module.bpSyncStorage();
      }
    });
  };
}
