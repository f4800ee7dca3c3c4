// Fades over kept frames. A fade's veil darkens the whole frame a little more (or less) every
// frame, so the frame's pixels all change although the scene under the veil hardly moves.
// While a veil is drawn, the pixels under it are kept in a picture of their own: each frame
// draws again only what changed under the veil, into that picture, and then puts the whole
// frame together from it, darkened by the new veil. The veil is blended by the same call as
// when the frame is drawn whole, over the same pixels, so the frame comes out the same.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "stage/render/compositing.h"
#include "stage/render/kept_frame_renderer.h"
#include "stage/render/pixel_row.h"

namespace stage {

namespace {

// Rows darkened at a time: copied from the kept picture and veiled while they are still in
// the processor's cache (a full-HD band of 32 rows is 240 KB).
constexpr int kBandRows = 32;

}  // namespace

void KeptFrameRenderer::drawVeil(std::uint8_t alpha) {
  const std::size_t before = current_.calls().size();
  Renderer::drawVeil(alpha);
  const auto& calls = current_.calls();
  if (calls.size() == before + 1 && calls.back().key.form == DrawKey::Form::Fill &&
      calls.back().key.target.contains(current_.frame()))
    veil_ = before;
}

// Our own blending writes the frame's pixels, which the kept picture's rows are copied to and from.
bool KeptFrameRenderer::canKeepUnderVeil() const {
  const SDL_Surface* pixels = drawnPixels();
  return pixels && isFramePixels(*pixels) && drawn_.x >= 0 && drawn_.y >= 0 && drawn_.x + drawn_.w <= pixels->w &&
         drawn_.y + drawn_.h <= pixels->h;
}

bool KeptFrameRenderer::drawVeiled(bool afresh) {
  const FrameRecord::Calls under{0, veil_}, over{veil_ + 1, current_.calls().size()};
  const PixelRect frame = current_.frame();
  // What the pixels hold to build on: the last frame's under its veil, kept apart; or the
  // last frame itself, which had none (the first frame of a fade).
  const bool sameFrame = !afresh && previous_.frame() == frame;
  const bool fromKept = sameFrame && underVeil_;
  const bool fromLast = sameFrame && previousVeil_ == kNoVeil;
  Damage damage(frame);
  if (fromKept)
    damage = FrameRecord::changes(previous_, {0, previousVeil_}, current_, under);
  else if (fromLast)
    damage = FrameRecord::changes(previous_, previous_.all(), current_, under);
  else
    damage.addAll();
  // Its values are left unset: every pixel is written below before it is read.
  if (!fromKept) underVeil_.reset(new std::uint32_t[static_cast<std::size_t>(frame.area())]);

  // The calls under the veil where they changed, and what they drew into the kept picture.
  redraw(damage, under);
  SDL_RenderFlush(renderer_);
  if (damage.whole() || fromLast) {
    keepUnderVeil(frame);
  } else {
    for (const PixelRect& part : damage.rects()) keepUnderVeil(part);
  }
  lastDrawnPixels_ = damage.area();

  // A veil of another darkness darkens the whole frame anew; the same veil only the parts
  // drawn again, under it or over it.
  const bool sameVeil =
      fromKept && !damage.whole() && previous_.calls()[previousVeil_].key == current_.calls()[veil_].key;
  if (!sameVeil) {
    showVeiled(frame);
    return true;
  }
  const Damage overVeil =
      FrameRecord::changes(previous_, {previousVeil_ + 1, previous_.calls().size()}, current_, over);
  lastDrawnPixels_ += overVeil.area();
  for (const Damage* parts : std::initializer_list<const Damage*>{&damage, &overVeil})
    for (const PixelRect& part : parts->rects()) {
      showVeiled(part);
      shown(part);
    }
  return false;
}

// The last veil leaves the frame as it was under it; from there, what changed since.
void KeptFrameRenderer::drawAfterVeil() {
  putBackUnderVeil(current_.frame());
  const Damage damage = FrameRecord::changes(previous_, {0, previousVeil_}, current_, current_.all());
  redraw(damage, current_.all());
  lastDrawnPixels_ = damage.area();
}

void KeptFrameRenderer::keepUnderVeil(const PixelRect& part) {
  SDL_Surface& pixels = *drawnPixels();
  const std::size_t width = static_cast<std::size_t>(current_.frame().x1);
  const std::size_t bytes = static_cast<std::size_t>(part.x1 - part.x0) * 4;
  for (int y = part.y0; y < part.y1; ++y)
    std::memcpy(underVeil_.get() + y * width + part.x0, pixelRow(pixels, drawn_.x + part.x0, drawn_.y + y), bytes);
}

void KeptFrameRenderer::putBackUnderVeil(const PixelRect& part) {
  SDL_RenderFlush(renderer_);
  SDL_Surface& pixels = *drawnPixels();
  const std::size_t width = static_cast<std::size_t>(previous_.frame().x1);
  const std::size_t bytes = static_cast<std::size_t>(part.x1 - part.x0) * 4;
  for (int y = part.y0; y < part.y1; ++y)
    std::memcpy(pixelRow(pixels, drawn_.x + part.x0, drawn_.y + y), underVeil_.get() + y * width + part.x0, bytes);
}

void KeptFrameRenderer::showVeiled(const PixelRect& part) {
  const DrawCall& veil = current_.calls()[veil_];
  // An opaque veil covers everything: nothing of the picture under it shows.
  const bool opaque = veil.key.sdlBlend == SDL_BLENDMODE_NONE;
  for (int y = part.y0; y < part.y1; y += kBandRows) {
    const PixelRect band{part.x0, y, part.x1, std::min(part.y1, y + kBandRows)};
    if (!opaque) putBackUnderVeil(band);
    const SDL_Rect clip{band.x0, band.y0, band.x1 - band.x0, band.y1 - band.y0};
    SDL_RenderSetClipRect(renderer_, &clip);
    run(current_, veil);
  }
  const SDL_Rect clip{part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0};
  SDL_RenderSetClipRect(renderer_, &clip);
  const auto& calls = current_.calls();
  for (std::size_t i = veil_ + 1; i < calls.size(); ++i)
    if (calls[i].bounds.intersects(part)) run(current_, calls[i]);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void KeptFrameRenderer::dropUnderVeil() { underVeil_.reset(); }

}  // namespace stage
