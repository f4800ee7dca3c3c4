// Every built scene played headless on the software renderer at three frame sizes: frame
// times over its intro and a finger dragged across it, and one frame drawn whole by the engine
// beside two programs of SDL alone drawing the same calls (plain and careful: see
// support/sdl_replay.h); then the worst frame of each scene change tapped from the hub. Frames
// are paced at 30 a second as on screen, so the decode workers get the time they would have.
// Run by hand: build/bench/frame_bench [seconds of intro, default 3] [--1x: the 1x pictures
// at every frame size, as before the 2x bakes] [--scene PART: only scenes whose name has it]
// [--size WxH: only this frame size, as often as given; 3840x2160 for 4K]
// [--look DIR: the compared frame of each scene as the engine and both replays drew it, PNGs]
// [--slow: also lists every frame over 16.7 ms, to find what makes it slow]
// [--fresh: only the scene changes at 1920x1080, each in a process of its own, so nothing
// an earlier scene decoded or uploaded is there yet: a child's first visit].
#include <SDL.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/recording_renderer.h"
#include "bench/support/sdl_replay.h"
#include "game/front/policy.h"
#include "game/launch/app_delegate.h"
#include "game/scene_base/routes.h"
#include "stage/director/director.h"
#include "stage/node/node.h"
#include "stage/render/sdl_renderer.h"
#include "stage/resource/texture_cache.h"
#include "tests/support/game_harness.h"

namespace {

using tutu::bench::CarefulReplay;
using tutu::bench::PlainReplay;
using tutu::bench::RecordingRenderer;
using tutu::testing::GameHarness;
using Clock = std::chrono::steady_clock;

bool only1x = false;
std::string onlyScene;  // empty: every scene
bool listSlow = false;
std::string lookInto;  // empty: no pictures of the compared frames

void listSlowFrames(const std::string& what, int w, int h, const std::vector<double>& frames) {
  if (!listSlow) return;
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (frames[i] > 1000.0 / 60) std::printf("  slow: %s %dx%d frame %zu %.1f ms\n", what.c_str(), w, h, i, frames[i]);
}

bool wanted(const std::string& sceneName) { return sceneName.find(onlyScene) != std::string::npos; }

constexpr double kBudgetMs = 33.0;
struct FrameSize {
  int w, h;
};
std::vector<FrameSize> sizes = {{960, 640}, {1920, 1080}, {2400, 1080}};
constexpr int kReplays = 30;  // frames of each same-frame comparison

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A frame's time, after waiting out the rest of its 1/30 s.
double paced(double ms) {
  if (ms < 1000.0 / 30) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(1000.0 / 30 - ms));
  return ms;
}

// This thread's processor time: what a frame costs the main thread, however loaded the
// machine is (wall time also counts the time other programs had the core).
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double timed(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return msSince(start);
}

struct Stats {
  double p50 = 0, p95 = 0, max = 0, overShare = 0;
};

Stats statsOf(std::vector<double> ms) {
  Stats s;
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1) + 0.5)]; };
  s.p50 = at(0.5);
  s.p95 = at(0.95);
  s.max = ms.back();
  s.overShare = static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double t) { return t > kBudgetMs; })) /
                static_cast<double>(ms.size());
  return s;
}

// A run as the launch leaves it, without its first scenes, drawing into our own renderer.
struct Session {
  Session(int w, int h) {
    game = std::make_unique<GameHarness>(GameHarness::Options{.launch = false, .frameWidth = w, .frameHeight = h});
    tutu::configureLaunch();
    // The picture set the game picks for this frame, as its launch does.
    const stage::View& view = stage::director().view();
    stage::textures().pickDensity(only1x ? 1.0f : std::max(view.scaleX(), view.scaleY()));
    tutu::Policy::create();
    renderer = stage::SdlRenderer::createSoftware(w, h);
    recorder = std::make_unique<RecordingRenderer>(*renderer);
    recorder->recording = false;
    stage::director().setRenderer(recorder.get());
  }
  ~Session() {
    game.reset();  // scenes and their pictures go first
    recorder.reset();
    renderer.reset();
  }
  double step() {
    const double ms = timed([&] { game->step(); });
    drawn += renderer->lastDrawnPixels();
    ++steps;
    return ms;
  }
  // The share of the frame drawn again per frame, on average (the rest kept from the last).
  double drawnShare() const {
    return steps ? static_cast<double>(drawn) /
                       (static_cast<double>(steps) * renderer->pixelWidth() * renderer->pixelHeight())
                 : 0;
  }
  long long drawn = 0;
  int steps = 0;
  std::unique_ptr<GameHarness> game;
  std::unique_ptr<stage::SdlRenderer> renderer;
  std::unique_ptr<RecordingRenderer> recorder;
};

void playScene(tutu::SceneId id, int w, int h, double introSeconds) {
  Session s(w, h);
  std::vector<double> frames;
  frames.push_back(paced(timed([&] { stage::director().runWithScene(tutu::newScene(id)); }) + s.step()));
  const std::string name = s.game->sceneName();
  if (!wanted(name)) return;
  const int introFrames = static_cast<int>(introSeconds * 30);
  for (int i = 0; i < introFrames; ++i) frames.push_back(paced(s.step()));
  // A finger from the middle of the canvas to the left and back, as a child tries things
  // (on the hub it stays in the gap between the rows of buttons).
  constexpr int kMoves = 45;
  constexpr stage::Vec2 kMiddle{480, 326};
  s.game->touchBegin(kMiddle);
  frames.push_back(paced(s.step()));
  for (int i = 1; i <= kMoves; ++i) {
    const float t = static_cast<float>(i) / kMoves;
    s.game->touchMove({kMiddle.x - 360 * (t < 0.5f ? t : 1 - t), kMiddle.y});
    frames.push_back(paced(s.step()));
  }
  s.game->touchEnd(kMiddle);
  frames.push_back(paced(s.step()));
  for (int i = 0; i < 15; ++i) frames.push_back(paced(s.step()));
  listSlowFrames(name, w, h, frames);
  const Stats played = statsOf(frames);
  const double share = s.drawnShare();
  const bool stayed = s.game->sceneName() == name;

  // One frame, drawn again and again by the engine (a zero step) and by both SDL replays.
  s.recorder->recording = true;
  stage::director().step(0);
  s.recorder->recording = false;
  PlainReplay plain(s.renderer->sdl(), *s.recorder);
  CarefulReplay careful(*s.recorder, w, h);
  std::vector<double> engineSame, plainSame, carefulSame;
  for (int i = 0; i < kReplays; ++i) {
    // Drawn whole, as the replays draw it: kept pixels would make it nearly free.
    s.renderer->redrawAll();
    engineSame.push_back(timed([] { stage::director().step(0); }));
    plainSame.push_back(timed([&] { plain.frame(); }));
    carefulSame.push_back(timed([&] { careful.frame(); }));
  }
  if (!lookInto.empty()) {
    const std::string at = lookInto + "/" + name + "-" + std::to_string(w) + "x" + std::to_string(h) + "-";
    s.renderer->redrawAll();
    stage::director().step(0);
    tutu::bench::saveShown(s.renderer->sdl(), at + "engine.png");
    plain.frame();
    tutu::bench::saveShown(s.renderer->sdl(), at + "plain.png");
    careful.frame();
    tutu::bench::saveShown(careful.sdl(), at + "careful.png");
  }
  const double e = statsOf(engineSame).p50, p = statsOf(plainSame).p50, c = statsOf(carefulSame).p50;
  std::printf("%-24s %4dx%-4d %7.1f %7.1f %7.1f %6.0f%% %5.0f%% | %5zu %7.1f %7.1f %5.2fx %7.1f %5.2fx%s\n",
              name.c_str(), w, h, played.p50, played.p95, played.max, played.overShare * 100, share * 100,
              plain.calls(), e, p, p > 0 ? e / p : 0.0, c, c > 0 ? e / c : 0.0,
              stayed ? "" : "  (the drag left the scene)");
  std::fflush(stdout);
}

// The hub settled, one of its buttons tapped: the worst frame until the next scene is in, in
// wall time and in the main thread's processor time.
void changeScene(const tutu::HubButton& button, int w, int h) {
  Session s(w, h);
  stage::director().runWithScene(tutu::newScene(tutu::SceneId::Hub));
  s.game->advance(2);
  const stage::Vec2 at = s.game->centreOf(button.name);
  // Each frame: the touch handled (where the next scene is made), then the step.
  std::vector<double> frames, handlers, cpu;
  auto frame = [&](const std::function<void()>& touch) {
    const double cpuStart = threadCpuMs();
    handlers.push_back(touch ? timed(touch) : 0.0);
    const double ms = handlers.back() + s.step();
    cpu.push_back(threadCpuMs() - cpuStart);
    frames.push_back(paced(ms));
  };
  frame([&] { s.game->touchBegin(at); });
  frame([&] { s.game->touchEnd(at); });
  for (int i = 0; i < 60; ++i) frame(nullptr);
  if (!wanted(s.game->sceneName())) return;
  listSlowFrames("hub -> " + s.game->sceneName(), w, h, frames);
  const auto worst = std::max_element(frames.begin(), frames.end());
  const std::ptrdiff_t worstAt = worst - frames.begin();
  const auto worstCpu = std::max_element(cpu.begin(), cpu.end());
  std::printf(
      "hub -> %-22s %4dx%-4d worst %6.1f ms (frame %td, %5.1f ms of it in the touch), p50 %5.1f | processor: worst "
      "%5.1f ms (frame %td)\n",
      s.game->sceneName().c_str(), w, h, *worst, worstAt, handlers[static_cast<std::size_t>(worstAt)],
      statsOf(frames).p50, *worstCpu, worstCpu - cpu.begin());
  std::fflush(stdout);
}

// Each change from the hub in a new run of this program (`--change N`), one after another.
int changeInFreshProcesses(const char* self) {
  for (std::size_t i = 0; i < tutu::hubButtons().size(); ++i) {
    const std::string index = std::to_string(i);
    std::vector<char*> args = {const_cast<char*>(self), const_cast<char*>("--change"),
                               const_cast<char*>(index.c_str())};
    if (only1x) args.push_back(const_cast<char*>("--1x"));
    if (listSlow) args.push_back(const_cast<char*>("--slow"));
    args.push_back(nullptr);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      execv(self, args.data());
      _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "frame_bench: the change for hub button %zu failed\n", i);
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  double intro = 3.0;
  bool fresh = false;
  int change = -1;
  std::vector<FrameSize> asked;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fresh") == 0)
      fresh = true;
    else if (std::strcmp(argv[i], "--change") == 0 && i + 1 < argc)
      change = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--1x") == 0)
      only1x = true;
    else if (std::strcmp(argv[i], "--slow") == 0)
      listSlow = true;
    else if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc)
      onlyScene = argv[++i];
    else if (std::strcmp(argv[i], "--look") == 0 && i + 1 < argc)
      lookInto = argv[++i];
    else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
      FrameSize size{};
      if (std::sscanf(argv[++i], "%dx%d", &size.w, &size.h) != 2 || size.w <= 0 || size.h <= 0) {
        std::fprintf(stderr, "frame_bench: --size takes WxH, as 1920x1080\n");
        return 2;
      }
      asked.push_back(size);
    } else
      intro = std::atof(argv[i]);
  }
  if (change >= 0) {
    if (static_cast<std::size_t>(change) >= tutu::hubButtons().size()) return 2;
    changeScene(tutu::hubButtons()[static_cast<std::size_t>(change)], 1920, 1080);
    return 0;
  }
  if (fresh) return changeInFreshProcesses(argv[0]);
  if (!asked.empty()) sizes = asked;
  std::printf("%-24s %-9s %7s %7s %7s %7s %6s | %5s %7s %7s %6s %7s %6s\n", "scene", "frame", "p50", "p95", "max",
              ">33ms", "drawn", "calls", "whole", "plain", "ratio", "careful", "ratio");
  std::printf("%-24s %-9s %7s %7s %7s %7s %6s | %5s %7s %7s %6s %7s %6s\n", "", "", "ms", "ms", "ms", "", "", "", "ms",
              "ms", "", "ms", "");
  for (tutu::SceneId id : tutu::sceneIds())
    for (const FrameSize& size : sizes) playScene(id, size.w, size.h, intro);
  std::printf("\n");
  for (const tutu::HubButton& button : tutu::hubButtons())
    for (const FrameSize& size : sizes) changeScene(button, size.w, size.h);
  return 0;
}
