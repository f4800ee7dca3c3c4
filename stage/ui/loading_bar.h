// A progress bar: shows the first `percent` % of its picture.
#pragma once

#include <memory>
#include <string>

#include "stage/node/node.h"
#include "stage/render/renderer.h"

namespace stage {

class LoadingBar : public Node {
 public:
  enum class Direction { Left, Right };  // the side the bar grows from

  // Null when the picture cannot be loaded.
  static std::unique_ptr<LoadingBar> create(const std::string& picture, float percent = 0);
  LoadingBar();

  // Clamped to 0..100.
  void setPercent(float percent);
  float percent() const { return percent_; }
  void setDirection(Direction direction) { direction_ = direction; }
  Direction direction() const { return direction_; }

  void draw(DrawContext& ctx, const Affine& toWorld, std::uint8_t opacity) override;

 private:
  std::shared_ptr<Texture> texture_;
  float percent_ = 0;
  Direction direction_ = Direction::Left;
};

}  // namespace stage
