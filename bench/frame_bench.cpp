// Every built scene played headless on the software renderer at three frame sizes: frame
// times over its intro and a finger dragged across it, beside a raw SDL replay of the same
// frame's draw calls; then the worst frame of each scene change tapped from the hub. Frames
// are paced at 30 a second as on screen, so the decode workers get the time they would have.
// Run by hand: build/bench/frame_bench [seconds of intro, default 3] [--1x: the 1x pictures
// at every frame size, as before the 2x bakes] [--scene PART: only scenes whose name has it]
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
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/front/policy.h"
#include "game/launch/app_delegate.h"
#include "game/scene_base/routes.h"
#include "stage/director/director.h"
#include "stage/node/node.h"
#include "stage/render/sdl_renderer.h"
#include "stage/render/surface_texture.h"
#include "stage/resource/texture_cache.h"
#include "tests/support/game_harness.h"

namespace {

using tutu::testing::GameHarness;
using Clock = std::chrono::steady_clock;

bool only1x = false;
std::string onlyScene;  // empty: every scene
bool listSlow = false;

void listSlowFrames(const std::string& what, int w, int h, const std::vector<double>& frames) {
  if (!listSlow) return;
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (frames[i] > 1000.0 / 60) std::printf("  slow: %s %dx%d frame %zu %.1f ms\n", what.c_str(), w, h, i, frames[i]);
}

bool wanted(const std::string& sceneName) { return sceneName.find(onlyScene) != std::string::npos; }

constexpr double kBudgetMs = 33.0;
constexpr struct { int w, h; } kSizes[] = {{960, 640}, {1920, 1080}, {2400, 1080}};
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

// Passes every draw on and, while asked, keeps a copy of it for the raw replay.
class RecordingRenderer : public stage::Renderer {
 public:
  struct Call {
    const stage::Texture* texture;
    std::vector<stage::Vertex> vertices;
    std::vector<int> indices;
    stage::Blend blend;
  };
  explicit RecordingRenderer(stage::SdlRenderer& real) : real_(real) {}
  int pixelWidth() const override { return real_.pixelWidth(); }
  int pixelHeight() const override { return real_.pixelHeight(); }
  void beginFrame(stage::Color c) override {
    if (recording) {
      calls.clear();
      clear = c;
    }
    real_.beginFrame(c);
  }
  void drawTriangles(const stage::Texture* t, const stage::Vertex* v, int vn, const int* i, int in,
                     stage::Blend b) override {
    if (recording) calls.push_back({t, {v, v + vn}, {i, i + in}, b});
    real_.drawTriangles(t, v, vn, i, in, b);
  }
  void warm(const stage::Texture& t, bool atOwnSize) override { real_.warm(t, atOwnSize); }
  void prepare(const stage::Texture* t, const stage::Vertex* v, int vn, const int* i, int in) override {
    real_.prepare(t, v, vn, i, in);
  }
  bool readPixels(stage::Image& out) override { return real_.readPixels(out); }
  void endFrame() override { real_.endFrame(); }

  bool recording = false;
  std::vector<Call> calls;
  stage::Color clear;

 private:
  stage::SdlRenderer& real_;
};

// The recorded frame drawn the way a careful hand-written SDL program would: its own
// textures, opaque pictures at full opacity copied without blending, axis-aligned quads
// through SDL_RenderCopyExF (SDL's blitters), everything else through SDL_RenderGeometry.
class RawReplay {
 public:
  RawReplay(SDL_Renderer* r, const RecordingRenderer& recorded) : r_(r), clear_(recorded.clear) {
    for (const auto& c : recorded.calls) {
      Draw d;
      d.blend = c.blend == stage::Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
      const bool fullOpacity =
          std::all_of(c.vertices.begin(), c.vertices.end(), [](const stage::Vertex& v) { return v.color.a == 255; });
      if (c.texture) {
        auto* st = dynamic_cast<const stage::SurfaceTexture*>(c.texture);
        if (!st) continue;
        d.texture = textureOf(*st);
        d.w = st->surface()->w;
        d.h = st->surface()->h;
        if (fullOpacity && st->opaque() && c.blend == stage::Blend::Alpha) d.blend = SDL_BLENDMODE_NONE;
      } else if (fullOpacity && c.blend == stage::Blend::Alpha) {
        d.blend = SDL_BLENDMODE_NONE;
      }
      d.vertices.resize(c.vertices.size());
      std::memcpy(d.vertices.data(), c.vertices.data(), sizeof(SDL_Vertex) * d.vertices.size());
      d.indices = c.indices;
      d.rect = d.texture && asRect(d);
      draws_.push_back(std::move(d));
    }
  }
  ~RawReplay() {
    for (auto& [surface, texture] : textures_) SDL_DestroyTexture(texture);
  }

  void frame() {
    SDL_SetRenderDrawColor(r_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(r_);
    for (const Draw& d : draws_) {
      if (d.rect) {
        SDL_SetTextureBlendMode(d.texture, d.blend);
        SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
        SDL_SetTextureAlphaMod(d.texture, d.color.a);
        SDL_RenderCopyExF(r_, d.texture, &d.src, &d.dst, 0, nullptr, d.flip);
        continue;
      }
      if (d.texture)
        SDL_SetTextureBlendMode(d.texture, d.blend);
      else
        SDL_SetRenderDrawBlendMode(r_, d.blend);
      SDL_RenderGeometry(r_, d.texture, d.vertices.data(), static_cast<int>(d.vertices.size()), d.indices.data(),
                         static_cast<int>(d.indices.size()));
    }
    SDL_RenderPresent(r_);
  }
  std::size_t calls() const { return draws_.size(); }

 private:
  struct Draw {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool rect = false;
    SDL_Rect src{};
    SDL_FRect dst{};
    SDL_Color color{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
  };

  SDL_Texture* textureOf(const stage::SurfaceTexture& st) {
    auto [it, fresh] = textures_.try_emplace(st.surface(), nullptr);
    if (fresh) it->second = SDL_CreateTextureFromSurface(r_, st.surface());
    return it->second;
  }

  // A quad whose corners sit on an unrotated rectangle, one colour, u following x and v y.
  static bool asRect(Draw& d) {
    if (d.vertices.size() != 4) return false;
    const SDL_Vertex& a = d.vertices[0];
    float x0 = a.position.x, x1 = a.position.x, y0 = a.position.y, y1 = a.position.y;
    for (const SDL_Vertex& v : d.vertices) {
      x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    float uAtX0 = -1, uAtX1 = -1, vAtY0 = -1, vAtY1 = -1;
    for (const SDL_Vertex& v : d.vertices) {
      const bool onX = v.position.x == x0 || v.position.x == x1, onY = v.position.y == y0 || v.position.y == y1;
      if (!onX || !onY || std::memcmp(&v.color, &a.color, sizeof a.color) != 0) return false;
      float& u = v.position.x == x0 ? uAtX0 : uAtX1;
      float& t = v.position.y == y0 ? vAtY0 : vAtY1;
      if ((u >= 0 && u != v.tex_coord.x) || (t >= 0 && t != v.tex_coord.y)) return false;
      u = v.tex_coord.x;
      t = v.tex_coord.y;
    }
    d.flip = static_cast<SDL_RendererFlip>((uAtX0 > uAtX1 ? SDL_FLIP_HORIZONTAL : 0) |
                                           (vAtY0 > vAtY1 ? SDL_FLIP_VERTICAL : 0));
    const float u0 = std::min(uAtX0, uAtX1), u1 = std::max(uAtX0, uAtX1);
    const float v0 = std::min(vAtY0, vAtY1), v1 = std::max(vAtY0, vAtY1);
    d.src = {static_cast<int>(u0 * static_cast<float>(d.w) + 0.5f),
             static_cast<int>(v0 * static_cast<float>(d.h) + 0.5f),
             static_cast<int>((u1 - u0) * static_cast<float>(d.w) + 0.5f),
             static_cast<int>((v1 - v0) * static_cast<float>(d.h) + 0.5f)};
    d.dst = {x0, y0, x1 - x0, y1 - y0};
    d.color = a.color;
    return true;
  }

  SDL_Renderer* r_;
  stage::Color clear_;
  std::vector<Draw> draws_;
  std::map<SDL_Surface*, SDL_Texture*> textures_;
};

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

  // One frame, drawn again and again by the engine (a zero step) and by the raw replay.
  s.recorder->recording = true;
  stage::director().step(0);
  s.recorder->recording = false;
  RawReplay raw(s.renderer->sdl(), *s.recorder);
  std::vector<double> engineSame, rawSame;
  for (int i = 0; i < kReplays; ++i) {
    // Drawn whole, as the raw replay draws it: kept pixels would make it nearly free.
    s.renderer->redrawAll();
    engineSame.push_back(timed([] { stage::director().step(0); }));
    rawSame.push_back(timed([&] { raw.frame(); }));
  }
  const double e = statsOf(engineSame).p50, r = statsOf(rawSame).p50;
  std::printf("%-24s %4dx%-4d %7.1f %7.1f %7.1f %6.0f%% %5.0f%% | %5zu %7.1f %7.1f %5.2fx%s\n", name.c_str(), w, h,
              played.p50, played.p95, played.max, played.overShare * 100, share * 100, raw.calls(), e, r,
              r > 0 ? e / r : 0.0, stayed ? "" : "  (the drag left the scene)");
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
    else
      intro = std::atof(argv[i]);
  }
  if (change >= 0) {
    if (static_cast<std::size_t>(change) >= tutu::hubButtons().size()) return 2;
    changeScene(tutu::hubButtons()[static_cast<std::size_t>(change)], 1920, 1080);
    return 0;
  }
  if (fresh) return changeInFreshProcesses(argv[0]);
  std::printf("%-24s %-9s %7s %7s %7s %7s %6s | %5s %7s %7s %6s\n", "scene", "frame", "p50", "p95", "max", ">33ms",
              "drawn", "calls", "whole", "raw", "ratio");
  std::printf("%-24s %-9s %7s %7s %7s %7s %6s | %5s %7s %7s %6s\n", "", "", "ms", "ms", "ms", "", "", "", "ms", "ms",
              "");
  for (tutu::SceneId id : tutu::sceneIds())
    for (const auto& size : kSizes) playScene(id, size.w, size.h, intro);
  std::printf("\n");
  for (const tutu::HubButton& button : tutu::hubButtons())
    for (const auto& size : kSizes) changeScene(button, size.w, size.h);
  return 0;
}
