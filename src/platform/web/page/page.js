// The page around the game: checks the browser can run it, turns URL parameters into the game's
// flags, keeps the page from scrolling, zooming or selecting, starts the sound with the first
// touch or key, and turns the browser's back navigation into the game's back key.
(function () {
  "use strict";
  var message = document.getElementById("message");
  var notice = document.getElementById("notice");
  var canvas = document.getElementById("canvas");

  function say(text) {
    message.textContent = text;
    message.style.display = "flex";
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    say("Bubble Paws needs a browser with WebAssembly. Please open this page in a current browser.");
    return;
  }
  if (!self.crossOriginIsolated) {
    say("Bubble Paws needs its page served with cross-origin isolation (the headers " +
        "Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp).");
    console.error("bubblepaws: the page is not cross-origin isolated; serve it with tools/web_server.py");
    return;
  }

  // URL parameters as the desktop's flags. Unknown or malformed ones are left out with a warning.
  var valueFlags = { level: "--level", scene: "--scene", seed: "--seed", ads: "--ads", frames: "--frames", lang: "--lang" };
  var switchFlags = { endless: "--endless", fps: "--fps", autoplay: "--autoplay" };
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (valueFlags[key]) {
      if (value === "") console.warn("bubblepaws: ?" + key + " needs a value (?" + key + "=...); ignored");
      else args.push(valueFlags[key], value);
    } else if (switchFlags[key]) {
      if (value !== "" && value !== "1" && value !== "true") {
        console.warn("bubblepaws: ?" + key + " takes no value; ignored");
      } else {
        args.push(switchFlags[key]);
      }
    } else if (key === "report" || key === "events") {
      // Written to the console instead of a file: "bubblepaws-report {...}", "bubblepaws-event ...".
      args.push("--" + key, key + ".txt");
    } else {
      console.warn("bubblepaws: unknown URL parameter ?" + key + " ignored");
    }
  });

  var noticeShown = false;
  function showNotice(text) {
    if (noticeShown) return;  // once per page
    noticeShown = true;
    notice.textContent = text;
    notice.style.display = "block";
    setTimeout(function () { notice.style.display = "none"; }, 6000);
  }

  // Nothing on the page scrolls, zooms, selects or opens a menu while playing.
  ["contextmenu", "selectstart", "dragstart", "gesturestart", "dblclick"].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  document.addEventListener("touchmove", function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener("wheel", function (e) { if (e.ctrlKey) e.preventDefault(); }, { passive: false });

  // Browsers play sound only after a gesture: the first touch, click or key resumes it.
  function unlockAudio() {
    var sdl = window.Module && Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state !== "running") ctx.resume();
    if (ctx && ctx.state === "running") {
      ["touchend", "pointerdown", "keydown"].forEach(function (type) {
        document.removeEventListener(type, unlockAudio, true);
      });
    }
  }
  ["touchend", "pointerdown", "keydown"].forEach(function (type) {
    document.addEventListener(type, unlockAudio, true);
  });

  // The browser's back navigation is the game's back key; a marker entry keeps the page.
  var leaving = false;
  history.pushState({ bubblepaws: true }, "");
  window.addEventListener("popstate", function () {
    if (leaving) return;
    history.pushState({ bubblepaws: true }, "");
    if (window.Module && Module._bp_web_back) Module._bp_web_back();
  });

  window.Module = {
    arguments: args,
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    bpNotice: showNotice,
    bpFirstFrame: function () {
      window.bubblepawsFirstFrame = performance.now();
      window.dispatchEvent(new Event("bubblepaws-first-frame"));
    },
    bpSynced: function (ok) { if (ok) window.bubblepawsSynced = (window.bubblepawsSynced || 0) + 1; },
    bpRunEnded: function (code, quit) {
      window.bubblepawsEnded = code;
      if (!quit) return;
      // Left from the home screen: leave the page as a back navigation would, the browser asking
      // first when it does so.
      leaving = true;
      window.addEventListener("beforeunload", function (e) { e.preventDefault(); e.returnValue = ""; });
      say("Thanks for playing Bubble Paws. Reload the page to play again.");
      history.go(-2);
    },
    setStatus: function () {},
    onAbort: function (what) { say("Bubble Paws stopped: " + what); },
  };
  canvas.addEventListener("webglcontextlost", function (e) {
    e.preventDefault();
    say("The browser lost the game's graphics; reload the page to go on.");
  });
  var script = document.createElement("script");
  script.src = "bubblepaws.js";
  script.onerror = function () { say("Bubble Paws could not be loaded; reload the page to try again."); };
  // The sound device is opened while the game's code and data still download: opened by the game
  // (SDL takes one made already), it held up the first frame, since a browser takes a while to
  // open one. At the game's own rate, so its sound needs no resampling on the page's thread.
  script.onload = function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || Module.SDL2) return;
    var context = null;
    try {
      context = new Context({ sampleRate: 44100 });
    } catch (e) {
      try { context = new Context(); } catch (e2) { return; }  // the game tries again, and plays silent
    }
    Module.SDL2 = { audioContext: context };
  };
  document.body.appendChild(script);
})();
