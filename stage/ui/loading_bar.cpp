// LoadingBar: the picture cut at the percentage, from the chosen side.
#include "stage/ui/loading_bar.h"

#include <algorithm>

#include "stage/render/textured_quad.h"
#include "stage/resource/texture_cache.h"

namespace stage {

std::unique_ptr<LoadingBar> LoadingBar::create(const std::string& picture, float percent) {
  auto bar = std::make_unique<LoadingBar>();
  bar->texture_ = textures().load(picture);
  if (!bar->texture_) return nullptr;
  bar->setContentSize({static_cast<float>(bar->texture_->width()), static_cast<float>(bar->texture_->height())});
  bar->setPercent(percent);
  return bar;
}

LoadingBar::LoadingBar() { setAnchorPoint({0.5f, 0.5f}); }

// 150 becomes 100 and -5 becomes 0, so the fraction draw() derives from it stays within 0..1.
void LoadingBar::setPercent(float percent) {
  // NaN counts as empty rather than poisoning the quad.
  percent_ = percent > 0 ? std::min(percent, 100.0f) : 0.0f;
}

void LoadingBar::draw(DrawContext& ctx, const Affine& toWorld, std::uint8_t opacity) {
  if (!texture_ || opacity == 0 || percent_ <= 0) return;
  const float part = percent_ / 100;
  const Size size = contentSize();
  const float shown = size.width * part;
  const bool fromLeft = direction_ == Direction::Left;
  // Growing from the right, the quad's left edge moves instead: a 200 wide bar at 25 % shows 50,
  // starting at x = 150.
  const Rect local{{fromLeft ? 0 : size.width - shown, 0}, {shown, size.height}};
  // The source is cut by the same fraction as the quad, so the picture is uncovered rather than
  // squeezed; at 25 % from the right it spans 0.75 to 1.
  const QuadSource src = fromLeft ? QuadSource{0, 0, part, 1} : QuadSource{1 - part, 0, 1, 1};
  drawTexturedQuad(ctx, toWorld, *texture_, local, src, color(), opacity, Blend::Alpha);
}

}  // namespace stage
