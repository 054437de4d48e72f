// The page as a phone app: the service worker that keeps the game for offline play, the screen's
// safe area, full screen and a screen kept awake in play, vibration, messages for the player,
// progress files (download and pick), and pausing when hidden.
// Runs after page.js has made window.Module and before the game's script has run.
(function () {
  "use strict";
  var Module = window.Module;
  if (!Module) return;  // the page could not start the game (page.js said why)

  // Registered once the game has drawn its first frame: by then it has loaded every file it
  // needs, so a new build's worker taking over cannot hand this page files of two versions.
  function registerWorker() {
    if (!("serviceWorker" in navigator)) {
      console.warn("bubblepaws: this browser has no service workers; the game needs the network to start");
      return;
    }
    navigator.serviceWorker.register("sw.js").then(function (registration) {
      function takeOver(worker) {
        if (worker) worker.postMessage("bubblepaws-take-over");
      }
      takeOver(registration.waiting);
      registration.addEventListener("updatefound", function () {
        var worker = registration.installing;
        if (!worker) return;
        worker.addEventListener("statechange", function () {
          if (worker.state === "installed") takeOver(worker);
        });
      });
      navigator.serviceWorker.ready.then(function () {
        window.bubblepawsOffline = true;
        console.log("bubblepaws: kept for offline play");
      });
    }).catch(function (e) {
      console.warn("bubblepaws: the service worker could not be registered (" + (e && e.message ? e.message : e) +
                   "); the game plays, but needs the network to start");
    });
  }
  window.addEventListener("bubblepaws-first-frame", registerWorker, { once: true });

  function game(name) {
    return Module.calledRun && typeof Module[name] === "function" ? Module[name] : null;
  }

  // The notch, rounded corners and the gesture bar: env(safe-area-inset-*) as CSS pixels, read
  // from a probe styled with them, passed to the game's layout at the start and on every turn.
  var probe = document.createElement("div");
  probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
      "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
  document.body.appendChild(probe);
  function passSafeArea() {
    var send = game("_bp_web_safe_area");
    if (!send) return;
    var style = getComputedStyle(probe);
    var px = function (side) { return parseFloat(style["padding" + side]) || 0; };
    window.bubblepawsSafeArea = [px("Top"), px("Right"), px("Bottom"), px("Left")];
    send.apply(null, window.bubblepawsSafeArea);
  }
  window.addEventListener("resize", passSafeArea);
  window.addEventListener("orientationchange", passSafeArea);
  var runtimeReady = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    if (runtimeReady) runtimeReady();
    passSafeArea();
  };

  // Full screen on the first tap where the browser allows it (an installed app already is).
  function goFullScreen() {
    document.removeEventListener("touchend", goFullScreen, true);
    var root = document.documentElement;
    var standalone = window.matchMedia && matchMedia("(display-mode: standalone)").matches;
    if (standalone || document.fullscreenElement || !root.requestFullscreen) return;
    var asked = root.requestFullscreen({ navigationUI: "hide" });
    if (asked && asked.catch) asked.catch(function () {});  // refused: the page plays as it is
  }
  document.addEventListener("touchend", goFullScreen, true);

  // The screen stays awake while a game is in play; on menus it may sleep (the game says which).
  var wakeLock = null, wantAwake = false;
  function holdAwake() {
    if (!wantAwake || wakeLock || document.hidden || !navigator.wakeLock) return;
    navigator.wakeLock.request("screen").then(function (lock) {
      wakeLock = lock;
      window.bubblepawsAwake = true;
      lock.addEventListener("release", function () {
        wakeLock = null;
        window.bubblepawsAwake = false;
      });
      if (!wantAwake) lock.release();
    }).catch(function () {});  // refused (battery saver, no permission): the screen may dim
  }
  Module.bpKeepAwake = function (on) {
    wantAwake = !!on;
    if (wantAwake) holdAwake();
    else if (wakeLock) wakeLock.release();
  };

  // A short buzz on a pop combo and a win (the game asks only with the sound switched on).
  Module.bpVibrate = function (ms) {
    // Browsers refuse (with a console complaint) before the first tap.
    var tapped = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    if (navigator.vibrate && tapped) {
      try { navigator.vibrate(ms); } catch (e) { /* not allowed here */ }
    }
    window.bubblepawsVibrations = (window.bubblepawsVibrations || []).concat([ms]);
  };

  // Messages for the player (a saved or refused progress file), each shown for a few seconds.
  var notice = document.getElementById("notice");
  var noticeTimer = 0;
  Module.bpMessage = function (text) {
    console.log("bubblepaws-message " + text);
    notice.textContent = text;
    notice.style.display = "block";
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { notice.style.display = "none"; }, 6000);
  };

  // "Save progress to a file" and a level's Export: the file the game wrote, handed to the
  // browser as a download (a level under its own name, the progress under the day's).
  Module.bpDownload = function (path, name) {
    var bytes = FS.readFile(path);
    var day = new Date().toISOString().slice(0, 10).replace(/-/g, "");
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: name ? "text/xml" : "text/plain" }));
    link.download = name || "bubblepaws-progress-" + day + ".txt";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    console.log((name ? "bubblepaws-level-saved " : "bubblepaws-progress-saved ") + link.download + " " +
                bytes.length);
  };

  // "Load progress from a file": the picked file goes where the game checks and imports it;
  // taken, the progress is written to storage and the game starts again with it.
  var picker = document.createElement("input");
  picker.type = "file";
  picker.accept = ".txt,text/plain";
  picker.id = "progress-file";
  picker.style.display = "none";
  document.body.appendChild(picker);
  // A level's Import names the game's function that takes the file and the folder the file goes
  // to under its own name (the level's name on the shelf comes from it).
  var pickedPath = "", pickedImporter = "", pickOnNextTap = false;
  Module.bpPickFile = function (path, importer, accept) {
    pickedPath = path;
    pickedImporter = importer || "";
    picker.accept = accept || ".txt,text/plain";
    picker.value = "";
    // The browser opens a file chooser only within a tap; the game's button acts a frame after
    // it, and the first tap of a page may have gone to the full-screen request.
    if (!navigator.userActivation || navigator.userActivation.isActive) {
      picker.click();
      return;
    }
    pickOnNextTap = true;
    Module.bpMessage(pickedImporter ? "Tap once more to choose the level file."
                                    : "Tap once more to choose the progress file.");
  };
  ["touchend", "mouseup", "keydown"].forEach(function (type) {
    document.addEventListener(type, function () {
      if (!pickOnNextTap) return;
      pickOnNextTap = false;
      picker.click();
    }, true);
  });
  picker.addEventListener("change", function () {
    var file = picker.files && picker.files[0];
    if (!file || !pickedPath) return;
    file.arrayBuffer().then(function (buffer) {
      if (pickedImporter) {
        // The name without anything that could reach outside the folder.
        var safe = file.name.replace(/[\/\\]/g, "-").replace(/^\.+/, "") || "level.xml";
        FS.writeFile(pickedPath + "/" + safe, new Uint8Array(buffer));
        var take = game(pickedImporter);
        if (take) take();
        return;
      }
      FS.writeFile(pickedPath, new Uint8Array(buffer));
      var load = game("_bp_web_import_progress");
      if (!load || !load()) return;  // refused: the game said why, nothing changed
      var before = window.bubblepawsSynced || 0, waited = 0;
      (function restartWhenWritten() {
        if ((window.bubblepawsSynced || 0) > before || Module.bpStorageBlocked || waited > 5000) {
          location.reload();
          return;
        }
        waited += 100;
        setTimeout(restartWhenWritten, 100);
      })();
    }, function (e) {
      Module.bpMessage("The file could not be read: " + (e && e.message ? e.message : e));
    });
  });

  // Hidden (another app, the screen locked, the tab switched) is paused, silent and saved: a phone
  // may end a background page without warning. Shown again, the game waits in its pause menu.
  function audioContext() {
    var sdl = Module.SDL2;
    return sdl && sdl.audioContext;
  }
  var hidden = false;
  function setHidden(now) {
    if (now === hidden) return;
    hidden = now;
    var tell = game("_bp_web_page_hidden");
    if (tell) tell(now ? 1 : 0);
    var ctx = audioContext();
    if (ctx) {
      if (now && ctx.state === "running") ctx.suspend();
      else if (!now && ctx.state === "suspended") ctx.resume();
    }
    if (!now) holdAwake();  // the browser let the lock go while hidden
    window.bubblepawsHidden = now;
  }
  document.addEventListener("visibilitychange", function () { setHidden(document.visibilityState === "hidden"); });
  window.addEventListener("pagehide", function () { setHidden(true); });
  document.addEventListener("freeze", function () { setHidden(true); });
  window.addEventListener("pageshow", function () { if (document.visibilityState !== "hidden") setHidden(false); });
})();
