// The engine for one run of a game: it owns the context every service lives in (the director
// with its dispatcher and scheduler, the files, the fonts, the texture and timeline caches, the
// settings store, the audio backend and the host bridge), fresh for each engine. The window
// run, the headless run, the tests and the benches all put them in place through one Engine
// and tear them down in one order.
#pragma once

#include <memory>
#include <string>

namespace stage {

class Audio;
struct EngineContext;

struct EngineSetup {
  // Where the baked assets are; made absolute.
  std::string assetRoot;
  // The writable folder; made absolute and created. Empty: no folder and a store kept in
  // memory only.
  std::string writableFolder;
  // Null: the recording backend, which plays nothing.
  std::unique_ptr<Audio> audio;
  // The player's language ("fr"): its folder below the asset root is looked in first.
  // Empty: the root alone.
  std::string language;
  // The font file text is set in. Empty: text draws nothing.
  std::string fontPath;
  // The gettext domain of the grown-up texts, compiled into the root's "locale/" folder.
  // Empty: texts stay as the code and layouts give them.
  std::string textDomain;
};

// One at a time: the engine's calls reach the running engine's context.
class Engine {
 public:
  explicit Engine(EngineSetup setup);
  // Pending captures are written and the settings saved; then the scenes go, while audio,
  // bridge and store still exist, and after them the rest of the context in its order.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Always ends with '/' when there is one.
  const std::string& writableFolder() const { return writable_; }

 private:
  std::string writable_;
  std::unique_ptr<EngineContext> context_;
};

// `dir` made absolute against the working folder, ending with '/'; "" stays "".
std::string absoluteFolder(const std::string& dir);

}  // namespace stage
