// One headless run: read and check the script, boot the game, hook the trace, play, tear down.
#include "app/headless_run.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/headless_loop.h"
#include "app/monkey.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "app/trace_writer.h"
#include "host/desktop_host.h"
#include "stage/audio/recording_audio.h"
#include "stage/base/diagnostics.h"
#include "stage/bridge/bridge.h"
#include "stage/capture/screen_capture.h"
#include "stage/director/director.h"
#include "stage/render/sdl_renderer.h"
#include "stage/resource/safe_file.h"
#include "stage/store/settings_store.h"

namespace tutu::app {

namespace {

// A script is a page of text; anything far larger is not one.
constexpr std::size_t kMaxScriptBytes = 4 << 20;

// The script's text, or why there is none (a missing file, a folder, a pipe, a device).
stage::FileRead readScript(const std::string& path) {
  stage::FileRead read = stage::readFileLimited(path, kMaxScriptBytes);
  if (read.outcome == stage::FileRead::Outcome::Absent) read.why = "there is no such file";
  return read;
}

void traceSound(TraceWriter& trace, const stage::RecordingAudio::Record& r) {
  if (r.kind == "playEffect")
    trace.effect(r.file, r.loop);
  else if (r.kind == "playMusic")
    trace.music(r.file, r.loop);
  else if (r.kind == "stopAllEffects")
    trace.stopEffects();
  else if (r.kind == "stopMusic")
    trace.musicStop();
  else if (r.kind == "musicVolume")
    trace.musicVolume(r.value);
}

// Errors go to the trace and, so a person running it sees them too, to stderr.
int scriptError(TraceWriter& trace, const std::string& message) {
  trace.error(message);
  std::fprintf(stderr, "tutu: %s\n", message.c_str());
  return kExitScriptError;
}

// A monkey plays with a settings store and a pictures folder of its own, never the family's.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "tutu-monkey-XXXXXX").string();
    if (mkdtemp(name.data())) path = name;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

int runHeadlessIn(const HeadlessOptions& options);

// A line a step, as the run took them: the running scene and the step's milliseconds.
bool writeStepTimes(const std::string& path, const std::vector<HeadlessLoop::StepTime>& times) {
  std::string text;
  char ms[32];
  for (const HeadlessLoop::StepTime& step : times) {
    std::snprintf(ms, sizeof ms, " %.3f\n", step.ms);
    text += (step.scene.empty() ? "-" : step.scene) + ms;
  }
  std::string why;
  if (stage::writeFileSafely(path, text, &why)) return true;
  std::fprintf(stderr, "tutu: cannot write the step times %s: %s\n", path.c_str(), why.c_str());
  return false;
}

}  // namespace

int runHeadless(const HeadlessOptions& given) {
  HeadlessOptions options = given;
  std::optional<ScratchFolder> scratch;
  if (options.monkeySeed && (options.launch.dataDir.empty() || options.launch.host.picturesFolder.empty())) {
    scratch.emplace();
    if (scratch->path.empty()) {
      std::fprintf(stderr, "tutu: no temporary folder for the monkey\n");
      return kExitFailure;
    }
    if (options.launch.dataDir.empty()) options.launch.dataDir = (scratch->path / "data").string();
    if (options.launch.host.picturesFolder.empty())
      options.launch.host.picturesFolder = (scratch->path / "pictures").string();
  }
  // A monkey's run repeats as a whole, the parental gate's questions included.
  if (options.monkeySeed && !options.launch.host.gateSeed) options.launch.host.gateSeed = *options.monkeySeed;
  return runHeadlessIn(options);
}

namespace {

int runHeadlessIn(const HeadlessOptions& options) {
  // The trace's folder is made as the shots' folder is, so one command does a whole run.
  if (!options.trace.empty() && options.trace != "-") {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(options.trace).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  }
  TraceWriter trace(options.trace, [] { return stage::director().elapsed(); });
  if (!trace.isOpen()) {
    std::fprintf(stderr, "tutu: cannot write the trace %s\n", options.trace.c_str());
    return kExitFailure;
  }

  Script script;
  if (!options.script.empty()) {
    const stage::FileRead read = readScript(options.script);
    if (read.outcome != stage::FileRead::Outcome::Read)
      return scriptError(trace, "cannot read the script " + options.script + ": " + read.why);
    script = parseScript(read.bytes);
    if (script.error) return scriptError(trace, script.error->message);
  }

  // No window and no sound card, whatever the environment says.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  auto renderer = stage::SdlRenderer::createSoftware(options.width, options.height);
  if (!renderer) {
    std::fprintf(stderr, "tutu: no software renderer at %dx%d: %s\n", options.width, options.height, SDL_GetError());
    return kExitFailure;
  }

  std::unique_ptr<Monkey> monkey;
  if (options.monkeySeed) monkey = std::make_unique<Monkey>(trace, *options.monkeySeed);
  int status = kExitOk;
  long sentBefore = -1;  // a launch that takes no event at all would loop forever
  std::vector<HeadlessLoop::StepTime> stepTimes;
  // One launch; a monkey launches again after the player left by the exit dialog, on the same
  // data folder, as a child reopening the game would.
  do {
    // Listening before the session starts: what its settings store finds wrong on the disk
    // belongs in the trace too.
    stage::setErrorListener([&trace, &monkey](const std::string& message) {
      trace.error(message);
      if (monkey) monkey->noteError(message);
    });
    auto audio = std::make_unique<stage::RecordingAudio>();
    stage::RecordingAudio* sounds = audio.get();
    GameSession session(options.launch, std::move(audio));
    sounds->setObserver([&trace](const stage::RecordingAudio::Record& r) { traceSound(trace, r); });
    stage::settings().setObserver(
        [&trace](const std::string& key, const stage::SettingsStore::Value& value) { trace.store(key, value); });
    stage::bridge().setObserver([&trace](bool outgoing, const std::string& name, const stage::Bridge::Params& params) {
      trace.message(outgoing, name, params);
    });
    stage::setCaptureObserver([&trace](bool ok, const std::string&) { trace.capture(ok); });
    session.host().setOverlayObserver(
        [&trace](const host::DesktopHost::OverlayEvent& e) { trace.overlay(e.overlay, e.shown, e.details, e.taps); });

    session.launch(renderer.get());
    HeadlessLoop loop(trace, session.host());
    if (!options.stepTimes.empty()) loop.keepStepTimes();
    loop.noticeScene();
    if (monkey) {
      sentBefore = monkey->report().eventsSent;
      monkey->play(loop, session.host(), options.monkeyEvents);
    } else if (options.script.empty()) {
      loop.advance(options.seconds);
    } else {
      ScriptRunner runner(loop, trace, session.host(), options.shots);
      for (const Command& command : script.commands)
        if ((status = runner.run(command)) != kExitOk) break;
    }
    if (status != kExitOk) std::fprintf(stderr, "tutu: the script stopped with status %d (see the trace)\n", status);
    stepTimes.insert(stepTimes.end(), loop.stepTimes().begin(), loop.stepTimes().end());
    // The tear-down's own sounds and writes are not part of the run.
    sounds->setObserver({});
    stage::settings().setObserver({});
    stage::bridge().setObserver({});
    stage::setCaptureObserver({});
    stage::setErrorListener({});
    session.host().setOverlayObserver({});
  } while (monkey && monkey->report().eventsSent < options.monkeyEvents && monkey->report().eventsSent > sentBefore);
  if (monkey) {
    std::fputs(monkey->summary().c_str(), stdout);
    if (monkey->report().crashClass) status = kExitMonkeyFault;
  }
  if (!options.stepTimes.empty() && !writeStepTimes(options.stepTimes, stepTimes) && status == kExitOk)
    status = kExitFailure;
  return status;
}

}  // namespace

}  // namespace tutu::app
