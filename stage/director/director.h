// The director: the one running scene, the frame step, the fade between scenes, and the
// managers every node reaches (actions, schedules, events).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "stage/action/action_manager.h"
#include "stage/director/scheduler.h"
#include "stage/director/view.h"
#include "stage/event/event_dispatcher.h"
#include "stage/node/node.h"
#include "stage/platform/main_queue.h"

namespace stage {

class Renderer;

class Director {
 public:
  // Posted work lands in `mainQueue`, which outlives every director of the engine.
  explicit Director(MainQueue& mainQueue);
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  // The first scene: entered at once, its transition counts as finished at once.
  void runWithScene(std::unique_ptr<Scene> scene);
  // Fades via black over `fadeSeconds` (0: cut). The new scene is entered when the fade
  // starts and hears its transition finish when the fade ends; the old one then exits and
  // is destroyed. Touches and keys are refused during the fade. Called from a callback,
  // the change happens at the end of the current frame.
  void replaceScene(std::unique_ptr<Scene> scene, double fadeSeconds);
  // Asked at the darkest moment of each fade: while it answers true, the frame stays black and
  // the game stands still (for a second at most), so the new scene appears once its pictures
  // are ready rather than one frame decoding them all. Set only where pictures are decoded
  // between frames, not on workers.
  void setFadeHold(std::function<bool()> waiting) { fadeHold_ = std::move(waiting); }
  Scene* runningScene() const { return running_.get(); }
  bool isInTransition() const { return outgoing_ != nullptr; }

  // One frame: host work, actions, schedules, the fade, drawing. While paused only the host
  // work runs and the unchanged scene is drawn again.
  void step(double dt);
  // step() with the frame interval.
  void mainLoop() { step(interval_); }
  double animationInterval() const { return interval_; }
  void setAnimationInterval(double seconds) { interval_ = seconds; }

  // The application went to the background: nothing advances until resume().
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  void end() { ended_ = true; }
  bool hasEnded() const { return ended_; }

  // Where each new particle emitter's random numbers start: a sequence of this engine's own,
  // so a game's particles do not depend on what ran before it in the same process.
  void setParticleSeed(std::uint64_t seed) {
    particleSeed_ = seed;
    particleSystemsMade_ = 0;
  }
  std::uint64_t particleSeed() const { return particleSeed_; }
  std::uint64_t particleSystemsMade() { return ++particleSystemsMade_; }

  double elapsed() const { return elapsed_; }  // game seconds
  std::uint64_t frameCount() const { return frames_; }

  View& view() { return view_; }
  ActionManager& actionManager() { return actions_; }
  Scheduler& scheduler() { return scheduler_; }
  EventDispatcher& eventDispatcher() { return events_; }
  MainQueue& mainQueue() { return queue_; }

  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* renderer() const { return renderer_; }
  // Drawn over every frame after the scene and after any capture (the host side's banner,
  // interstitials and toasts are not part of the game's picture).
  void setOverlay(std::function<void(Renderer&)> overlay) { overlay_ = std::move(overlay); }
  // Runs once, right after the next frame is drawn and before it is shown (screen capture).
  void onNextFrameDrawn(std::function<void(Renderer&)> fn) { afterDraw_.push_back(std::move(fn)); }
  // Runs once, right after the next frame and its overlay are drawn: the whole picture shown.
  void onNextFrameShown(std::function<void(Renderer&)> fn) { afterOverlay_.push_back(std::move(fn)); }

  // Holds a removed node until the end of the frame.
  void retire(std::unique_ptr<Node> node);

  // Fresh director for a test or a new run; the old one's scenes are torn down first, and
  // the work it left on the main queue is dropped with them.
  static void reset();

 private:
  void applyPendingScene();
  void finishTransition();
  bool holdsDark(double dt);
  void draw();
  void teardown();

  View view_;
  ActionManager actions_;
  Scheduler scheduler_;
  EventDispatcher events_;
  MainQueue& queue_;
  std::vector<std::unique_ptr<Node>> graveyard_;

  std::unique_ptr<Scene> running_;
  std::unique_ptr<Scene> outgoing_;
  std::unique_ptr<Scene> pending_;
  double pendingFade_ = 0;
  double fadeLength_ = 0;
  double fadeElapsed_ = 0;
  double fadeHeld_ = 0;
  bool heldDark_ = false;
  bool fadeDrawn_ = false;  // the fade's first frame has been drawn
  std::function<bool()> fadeHold_;

  double interval_ = 1.0 / 60;
  double elapsed_ = 0;
  std::uint64_t frames_ = 0;
  bool paused_ = false;
  bool ended_ = false;
  bool stepping_ = false;

  Renderer* renderer_ = nullptr;
  std::vector<std::function<void(Renderer&)>> afterDraw_;
  std::vector<std::function<void(Renderer&)>> afterOverlay_;
  std::uint64_t particleSeed_ = 0x7475747521ull;
  std::uint64_t particleSystemsMade_ = 0;
  std::function<void(Renderer&)> overlay_;
};

// The running engine's director.
Director& director();

}  // namespace stage
