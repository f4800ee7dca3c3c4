// Emscripten library helpers that SDL's audio calls from its JavaScript; emscripten adds them
// only for its own SDL build, so this library asks for them by name.
mergeInto(LibraryManager.library, {
  tutu_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  tutu_keep_sdl_helpers: function () {},
});
