// Frame animations and the numbered-picture pattern the game's effects use.
#include "stage/action/animate.h"

#include <algorithm>
#include <cmath>

#include "stage/node/sprite.h"

namespace stage {

Animation framesFromPattern(const std::string& prefix, int count, double secondsPerFrame, bool reverse) {
  Animation animation;
  animation.secondsPerFrame = secondsPerFrame;
  for (int i = 0; i < count; ++i)
    animation.pictures.push_back(prefix + std::to_string(reverse ? count - 1 - i : i) + ".png");
  return animation;
}

namespace {
double lengthOf(const Animation& a) {
  return static_cast<double>(a.pictures.size()) * a.secondsPerFrame * std::max(1u, a.loops);
}
}  // namespace

Animate::Animate(Animation animation) : FiniteTimeAction(lengthOf(animation)), animation_(std::move(animation)) {
  animation_.loops = std::max(1u, animation_.loops);
}

std::unique_ptr<Animate> Animate::create(Animation animation) {
  return std::make_unique<Animate>(std::move(animation));
}

void Animate::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  shown_ = -1;
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  const auto frames = static_cast<long>(animation_.pictures.size());
  if (!sprite || frames == 0) return;
  const long total = frames * static_cast<long>(animation_.loops);
  // The small margin keeps a step that lands on a frame boundary from showing the one before.
  const long step = std::clamp(
      static_cast<long>(std::floor(static_cast<double>(t) * static_cast<double>(total) + 1e-4)), 0L, total - 1);
  const int index = static_cast<int>(step % frames);
  if (index == shown_) return;
  shown_ = index;
  sprite->setPicture(animation_.pictures[static_cast<std::size_t>(index)]);
  // The next frame is readied while this one shows; after the last comes the first again,
  // as most animations loop.
  sprite->setComingPicture(animation_.pictures[static_cast<std::size_t>((index + 1) % frames)]);
}

std::unique_ptr<Action> Animate::clone() const { return create(animation_); }

}  // namespace stage
