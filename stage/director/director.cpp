// Scene changes, the frame step and the fade.
#include "stage/director/director.h"

#include <algorithm>
#include <cmath>

#include "stage/engine/engine_context.h"
#include "stage/layout/read_ahead.h"
#include "stage/node/draw_order.h"
#include "stage/render/renderer.h"
#include "stage/resource/texture_cache.h"
#include "stage/store/settings_store.h"

namespace stage {

namespace {

// However long the pictures take, a fade is not held dark for longer: the scene then shows
// and what is still missing decodes as it is drawn.
constexpr double kMostFadeHeldSeconds = 1.0;

// Hands every draw to the renderer's prepare(): the scene is rehearsed, nothing is drawn.
class Rehearsal : public Renderer {
 public:
  explicit Rehearsal(Renderer& real) : real_(real) {}
  int pixelWidth() const override { return real_.pixelWidth(); }
  int pixelHeight() const override { return real_.pixelHeight(); }
  void beginFrame(Color) override {}
  void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount, Blend) override {
    real_.prepare(texture, vertices, vertexCount, indices, indexCount);
  }
  bool readPixels(Image&) override { return false; }
  void endFrame() override {}

 private:
  Renderer& real_;
};

}  // namespace

Director& director() {
  EngineContext& context = engineContext();
  if (!context.director) context.director = std::make_unique<Director>(*context.mainQueue);
  return *context.director;
}

void Director::reset() {
  EngineContext& context = engineContext();
  if (context.director) context.director->teardown();
  context.director.reset();
  context.mainQueue->clear();
  context.director = std::make_unique<Director>(*context.mainQueue);
}

Director::Director(MainQueue& mainQueue) : queue_(mainQueue) {}

Director::~Director() { teardown(); }

void Director::teardown() {
  // Scenes go first, while the managers they unregister from still exist.
  auto destroy = [](std::unique_ptr<Scene>& s) {
    if (!s) return;
    if (s->isRunning()) s->onExit();
    s->cleanup();
    s.reset();
  };
  destroy(pending_);
  destroy(outgoing_);
  destroy(running_);
  graveyard_.clear();
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
  if (running_) return replaceScene(std::move(scene), 0);
  running_ = std::move(scene);
  running_->onEnter();
  running_->onEnterTransitionDidFinish();
}

void Director::replaceScene(std::unique_ptr<Scene> scene, double fadeSeconds) {
  if (!scene) return;
  if (!running_) return runWithScene(std::move(scene));
  if (pending_) {  // a second change in the same frame wins; the first scene never runs
    pending_->cleanup();
    retire(std::move(pending_));
  }
  pending_ = std::move(scene);
  pendingFade_ = fadeSeconds;
  if (!stepping_) applyPendingScene();
}

void Director::applyPendingScene() {
  if (!pending_) return;
  if (outgoing_) finishTransition();
  std::unique_ptr<Scene> old = std::move(running_);
  running_ = std::move(pending_);
  if (pendingFade_ > 0) {
    outgoing_ = std::move(old);
    fadeLength_ = pendingFade_;
    fadeElapsed_ = 0;
    fadeHeld_ = 0;
    fadeDrawn_ = false;
    events_.setEnabled(false);
    running_->onEnter();
    return;
  }
  old->onExit();
  old->cleanup();
  retire(std::move(old));
  running_->onEnter();
  running_->onEnterTransitionDidFinish();
}

void Director::finishTransition() {
  outgoing_->onExit();
  outgoing_->cleanup();
  retire(std::move(outgoing_));
  events_.setEnabled(true);
  running_->onEnterTransitionDidFinish();
}

void Director::retire(std::unique_ptr<Node> node) {
  if (node) graveyard_.push_back(std::move(node));
}

void Director::step(double dt) {
  if (ended_) return;
  queue_.drain();
  heldDark_ = holdsDark(dt);
  if (paused_ || heldDark_) {
    draw();
    settings().flush();
    return;
  }
  stepping_ = true;
  elapsed_ += dt;
  ++frames_;
  actions_.update(dt);
  scheduler_.update(dt);
  if (outgoing_) {
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeLength_ - kTimeEpsilon) finishTransition();
  }
  applyPendingScene();
  stepping_ = false;
  draw();
  graveyard_.clear();
  // The next scenes' files, while nothing else is being built or shown anew.
  if (!outgoing_) readAhead().step();
  // The frame's settings writes reach the disk together, after it is drawn.
  settings().flush();
}

// The game stands still while it waits (nothing advances, the frame count included), so once
// the pictures are here it goes on exactly as it would have without the wait.
bool Director::holdsDark(double dt) {
  if (paused_ || !outgoing_ || !fadeHold_ || fadeHeld_ >= kMostFadeHeldSeconds) return false;
  const double half = fadeLength_ / 2;
  if (fadeElapsed_ >= half || fadeElapsed_ + dt < half || !fadeHold_()) return false;
  fadeHeld_ += dt;
  return true;
}

void Director::draw() {
  if (!renderer_) return;
  Renderer& r = *renderer_;
  view_.setFrameSize({static_cast<float>(r.pixelWidth()), static_cast<float>(r.pixelHeight())});
  r.beginFrame(Color::black());
  DrawContext ctx{r, view_.designToPixels()};
  // The first half of a fade shows the old scene darkening, the second the new one lightening.
  const double half = fadeLength_ / 2;
  const bool oldHalf = outgoing_ && fadeElapsed_ < half;
  Scene* shown = oldHalf ? outgoing_.get() : running_.get();
  std::vector<DrawItem> order;
  if (shown) {
    collectDrawOrder(shown, Affine::identity(), order);
    for (const DrawItem& item : order) item.node->draw(ctx, item.toWorld, item.opacity);
  }
  // While the old scene darkens, the new one is rehearsed: its pictures are made ready at the
  // size they will be drawn, a few a frame, so its first frame costs no more than the next.
  if (oldHalf && running_) {
    Rehearsal rehearsal(r);
    DrawContext rehearsed{rehearsal, view_.designToPixels()};
    order.clear();
    collectDrawOrder(running_.get(), Affine::identity(), order);
    for (const DrawItem& item : order) item.node->draw(rehearsed, item.toWorld, item.opacity);
  }
  if (outgoing_ && half > 0) {
    const double darkness = heldDark_ ? 1 : oldHalf ? fadeElapsed_ / half : 1 - (fadeElapsed_ - half) / half;
    r.drawVeil(static_cast<std::uint8_t>(std::lround(std::clamp(darkness, 0.0, 1.0) * 255)));
  }
  auto hooks = std::move(afterDraw_);
  afterDraw_.clear();
  for (auto& hook : hooks) hook(r);
  if (overlay_) overlay_(r);
  auto shownHooks = std::move(afterOverlay_);
  afterOverlay_.clear();
  for (auto& hook : shownHooks) hook(r);
  r.endFrame();
  // Pictures decoded on the workers since are uploaded now, before they are first shown; but
  // not in the frame a fade starts, which carries the making of the next scene (in the touch
  // that asked for it): the darkening frames after it have room.
  const bool fadeStarts = outgoing_ && !fadeDrawn_;
  fadeDrawn_ = true;
  if (!fadeStarts) textures().warmDecoded(r);
}

}  // namespace stage
