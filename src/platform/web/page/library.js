// Helpers of emscripten's own JavaScript library that the SDL build calls by name (its audio
// resumes through autoResumeAudioContext, its callbacks go through dynCall): pulled in by a
// function the web runner calls once.
mergeInto(LibraryManager.library, {
  bp_web_keep_sdl_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  bp_web_keep_sdl_helpers: function () {},

  // Every input event on the page wakes a resting frame loop (WebPacing). Passive and capturing:
  // the page's and SDL's own handlers see each event as before.
  bp_web_listen_for_input: function () {
    var wake = function () { Module["_bp_web_wake"](); };
    var options = { capture: true, passive: true };
    ["pointerdown", "pointermove", "pointerup", "touchstart", "touchmove", "touchend", "mousedown", "mousemove",
     "mouseup", "keydown", "keyup", "wheel"].forEach(function (type) {
      window.addEventListener(type, wake, options);
    });
    ["resize", "orientationchange", "focus"].forEach(function (type) { window.addEventListener(type, wake); });
    document.addEventListener("visibilitychange", wake);
  },
});
