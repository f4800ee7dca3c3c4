// Frame animation: a sprite shows a list of pictures one after another.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stage/action/action.h"

namespace stage {

struct Animation {
  std::vector<std::string> pictures;
  double secondsPerFrame = 0;
  unsigned loops = 1;
};

// prefix + i + ".png" for i = 0 .. count-1 ("clap/0.png" ...), or the other way round;
// no pictures when count < 1.
Animation framesFromPattern(const std::string& prefix, int count, double secondsPerFrame, bool reverse);

class Animate : public FiniteTimeAction {
 public:
  using Animation = stage::Animation;

  explicit Animate(Animation animation);
  static std::unique_ptr<Animate> create(Animation animation);

  const Animation& animation() const { return animation_; }

  void startWithTarget(Node* target) override;
  // Picture i shows from i * secondsPerFrame on; the last stays when the action ends.
  void update(float t) override;
  std::unique_ptr<Action> clone() const override;

 private:
  Animation animation_;
  int shown_ = -1;  // index of the picture on the sprite, -1 before the first
};

}  // namespace stage
