// The design canvas and how it maps onto the frame: exact fit, x and y scaled on their own.
#pragma once

#include "stage/base/geometry.h"

namespace stage {

class View {
 public:
  void setDesignResolution(Size design) { design_ = design; }
  Size designSize() const { return design_; }
  void setFrameSize(Size pixels) { frame_ = pixels; }
  Size frameSize() const { return frame_; }
  // Frame pixels per design point.
  float scaleX() const { return design_.width > 0 ? frame_.width / design_.width : 1; }
  float scaleY() const { return design_.height > 0 ? frame_.height / design_.height : 1; }
  // Design space (y up) to frame pixels (y down).
  Affine designToPixels() const { return {scaleX(), 0, 0, -scaleY(), 0, frame_.height}; }
  Vec2 pixelsToDesign(Vec2 px) const { return {px.x / scaleX(), (frame_.height - px.y) / scaleY()}; }

 private:
  Size design_{960, 640};
  Size frame_{960, 640};
};

}  // namespace stage
