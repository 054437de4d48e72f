// Helpers of emscripten's own JavaScript library that the SDL build calls by name (its audio
// resumes through autoResumeAudioContext, its callbacks go through dynCall): pulled in by a
// function the web runner calls once.
mergeInto(LibraryManager.library, {
  bp_web_keep_sdl_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  bp_web_keep_sdl_helpers: function () {},
});
