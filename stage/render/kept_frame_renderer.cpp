// Recording a frame's calls, then drawing what changed over the kept pixels.
#include "stage/render/kept_frame_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "stage/base/diagnostics.h"
#include "stage/render/blend_choice.h"
#include "stage/render/compositing.h"
#include "stage/render/mapped_quad.h"
#include "stage/render/quad_rect.h"
#include "stage/render/surface_texture.h"

namespace stage {

namespace {

constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

// Quads as SDL_RenderGeometry takes them: four corners each, two triangles 0-1-2 and 0-2-3.
bool isQuadBatch(const int* indices, int vertexCount, int indexCount) {
  if (vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6) return false;
  for (int i = 0; i < indexCount; ++i)
    if (indices[i] != i / 6 * 4 + kQuad[i % 6]) return false;
  return true;
}

// A picture coordinate that falls on a whole pixel, within rounding.
bool wholePixel(float uv, int size, int& out) {
  const float at = uv * static_cast<float>(size);
  out = static_cast<int>(std::lround(at));
  return std::fabs(at - static_cast<float>(out)) < 0.01f;
}

int pixelAt(float v) { return static_cast<int>(std::lround(std::clamp(v, -1.0e8f, 1.0e8f))); }

// Where a rectangle's picture pixels land in whole frame pixels; false when its picture
// coordinates do not fall on whole pixels (then it is not a plain copy).
bool copyPlace(const SDL_Surface& pixels, const QuadRect& r, PixelRect& source, PixelRect& target) {
  if (!wholePixel(r.u0, pixels.w, source.x0) || !wholePixel(r.u1, pixels.w, source.x1) ||
      !wholePixel(r.v0, pixels.h, source.y0) || !wholePixel(r.v1, pixels.h, source.y1) || source.empty() ||
      source.x0 < 0 || source.y0 < 0 || source.x1 > pixels.w || source.y1 > pixels.h)
    return false;
  // Both edges rounded on their own, so pictures that meet in points meet in pixels.
  target = {pixelAt(r.x0), pixelAt(r.y0), pixelAt(r.x1), pixelAt(r.y1)};
  return !target.empty();
}

bool needsScaledCopy(const QuadRect& r, const PixelRect& source, const PixelRect& target) {
  return target.x1 - target.x0 != source.x1 - source.x0 || target.y1 - target.y0 != source.y1 - source.y0 || r.flipX ||
         r.flipY;
}

ScaledCopies::Size scaledSize(const QuadRect& r, const PixelRect& target) {
  return {target.x1 - target.x0, target.y1 - target.y0, r.flipX, r.flipY};
}

}  // namespace

KeptFrameRenderer::KeptFrameRenderer(SDL_Renderer* renderer, SDL_Surface* target)
    : SdlRenderer(renderer, target, TextureStore::Upload::PremultipliedPixels) {
  current_.reset(Color::black(), {0, 0, drawn_.w, drawn_.h});
}

KeptFrameRenderer::~KeptFrameRenderer() = default;

void KeptFrameRenderer::beginFrame(Color clear) {
  placeFrame();
  outputSize(outputW_, outputH_);
  current_.reset(clear, {0, 0, drawn_.w, drawn_.h});
  drawnUpTo_ = 0;
  drawnWhole_ = false;
  inFrame_ = true;
  veil_ = kNoVeil;
  reportLayoutOnce();
}

void KeptFrameRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                      const int* indices, int indexCount, Blend blend) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  const bool fullOpacity = atFullOpacity(vertices, vertexCount);
  DrawKey key;
  if (!texture) {
    key.sdlBlend = blendFor(blend, fullOpacity);
    // A rectangle (the fade's veil, a panel) is filled by SDL's fill, several times faster
    // than its triangles and the same however it is clipped.
    QuadRect r{};
    if (vertexCount == 4 && isQuadBatch(indices, vertexCount, indexCount) && asQuadRect(vertices, r)) {
      recordFill(key, r);
      return;
    }
    current_.addGeometry(key, {}, vertices, vertexCount, indices, indexCount);
    return;
  }
  const SurfaceTexture& picture = pictureOf(*texture);
  if (!picture.surface()) return;
  key.picture = picture.id();
  key.sdlBlend = blendFor(blend, fullOpacity && picture.opaque());
  // A batch of quads (particles) goes quad by quad.
  if (!isQuadBatch(indices, vertexCount, indexCount)) {
    reportShape(picture);
    return;
  }
  for (int q = 0; q < vertexCount; q += 4) recordPicture(key, picture, vertices + q);
}

// Rectangles are copied (scaled beforehand when drawn scaled): SDL's own scaling blit changes
// with the clip and leaves stray pixels along edges. Anything else is mapped.
void KeptFrameRenderer::recordPicture(DrawKey key, const SurfaceTexture& picture, const Vertex* quad) {
  QuadRect r{};
  if (asQuadRect(quad, r) && recordAsCopy(key, picture, r)) return;
  const SDL_Surface* pixels = drawnPixels() && isMappable(quad) ? picture.premultiplied() : nullptr;
  if (!pixels) {
    reportShape(picture);
    return;
  }
  key.form = DrawKey::Form::Mapped;
  // A zoom is filtered by pixman: only turned pictures are sampled by us, sparing clear texels.
  const bool turned = !isScaledOnly(quad);
  current_.addGeometry(key, {pixels, picture.weak_from_this().lock(), turned ? picture.ink() : nullptr}, quad, 4, kQuad,
                       6);
  if (turned) turned_.shown(key.picture, quad, mappedBounds(quad).clippedTo(current_.frame()));
}

void KeptFrameRenderer::reportShape(const SurfaceTexture& picture) {
  if (reportedShape_) return;
  reportedShape_ = true;
  reportError("renderer: picture " + std::to_string(picture.id()) +
              " drawn in a shape other than a rectangle or parallelogram: not drawn");
}

void KeptFrameRenderer::reportLayoutOnce() {
  const SDL_Surface* pixels = drawnPixels();
  if (reportedLayout_ || !pixels || isFramePixels(*pixels)) return;
  reportedLayout_ = true;
  reportError(std::string("renderer: the frame's pixels are ") + SDL_GetPixelFormatName(pixels->format->format) +
              (SDL_MUSTLOCK(pixels) ? " (to be locked)" : "") +
              ", which our blending cannot write: the frame's pictures are left out");
}

bool KeptFrameRenderer::recordAsCopy(DrawKey key, const SurfaceTexture& picture, const QuadRect& r) {
  PixelRect source, target;
  if (!copyPlace(*picture.surface(), r, source, target)) return false;
  key.color = r.color;
  key.source = source;
  key.target = target;
  const SDL_Surface* pixels = nullptr;
  if (needsScaledCopy(r, source, target)) {
    const ScaledCopies::Size size = scaledSize(r, target);
    // Until its copy is made (a zoom never gets one) the picture is drawn mapped instead.
    pixels = copies_.find(picture, key.picture, source, size);
    key.variant = ScaledCopies::variantOf(size);
  } else {
    // The picture's own pixels are premultiplied only for a picture drawn at its own size: one
    // drawn scaled (most of them, at any frame size but the art's) never needs them.
    pixels = textures_.pixels(picture);
  }
  if (!pixels || !drawnPixels()) return false;
  key.form = DrawKey::Form::Copy;
  current_.addRect(key, {pixels, picture.weak_from_this().lock()});
  return true;
}

void KeptFrameRenderer::recordFill(DrawKey key, const QuadRect& r) {
  key.form = DrawKey::Form::Fill;
  key.color = r.color;
  key.target = {pixelAt(r.x0), pixelAt(r.y0), pixelAt(r.x1), pixelAt(r.y1)};
  if (!key.target.empty()) current_.addRect(key, {});
}

SDL_Surface* KeptFrameRenderer::drawnPixels() const {
  if (target_) return target_;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  return window ? SDL_GetWindowSurface(window) : nullptr;
}

bool KeptFrameRenderer::drawableArea(SDL_Rect& viewport, SDL_Rect& within) const {
  SDL_RenderGetViewport(renderer_, &viewport);
  within = viewport;
  if (!SDL_RenderIsClipEnabled(renderer_)) return true;
  SDL_Rect clip{};
  SDL_RenderGetClipRect(renderer_, &clip);
  clip.x += viewport.x;
  clip.y += viewport.y;
  return SDL_IntersectRect(&viewport, &clip, &within);
}

bool KeptFrameRenderer::placeOnPixels(const SDL_Surface& pixels, const PixelRect& inFrame, SDL_Rect& placed,
                                      SDL_Rect& drawn) const {
  SDL_Rect viewport{}, within{}, inside{};
  if (!drawableArea(viewport, within)) return false;
  placed = {viewport.x + inFrame.x0, viewport.y + inFrame.y0, inFrame.x1 - inFrame.x0, inFrame.y1 - inFrame.y0};
  const SDL_Rect surface{0, 0, pixels.w, pixels.h};
  return SDL_IntersectRect(&placed, &within, &inside) && SDL_IntersectRect(&inside, &surface, &drawn);
}

void KeptFrameRenderer::drawMapped(const FrameRecord& frame, const DrawCall& call) {
  SDL_Surface* pixels = drawnPixels();
  SDL_Rect viewport{}, within{};
  if (!pixels || !call.payload.pixels || !drawableArea(viewport, within)) return;
  const Vertex* quad = frame.vertices(call);
  SDL_RenderFlush(renderer_);  // what SDL was given before lands first
  // A turned picture that stays is put on from its kept pixels; one that moves, or a zoom,
  // is drawn straight.
  const PixelRect area = mappedBounds(quad).clippedTo(frame.frame());
  const SDL_Surface* kept =
      isScaledOnly(quad) ? nullptr : turned_.find(call.key.picture, *call.payload.pixels, quad, area, call.payload.ink);
  if (kept)
    putTurned(*pixels, within, viewport.x, viewport.y, *kept, area, call.key.sdlBlend);
  else
    drawMappedQuad(*pixels, within, viewport.x, viewport.y, *call.payload.pixels, quad, call.key.sdlBlend, Loops::Best,
                   call.payload.ink);
}

void KeptFrameRenderer::drawCopy(const DrawCall& call) {
  SDL_Surface* pixels = drawnPixels();
  const DrawKey& k = call.key;
  SDL_Rect placed{}, drawn{};
  if (!pixels || !call.payload.pixels || !placeOnPixels(*pixels, k.target, placed, drawn)) return;
  // A scaled copy is the whole of its own pixels; the picture's own, from its `source` part.
  const int fromX = (k.variant ? 0 : k.source.x0) + drawn.x - placed.x;
  const int fromY = (k.variant ? 0 : k.source.y0) + drawn.y - placed.y;
  SDL_RenderFlush(renderer_);
  composite(*pixels, drawn, *call.payload.pixels, fromX, fromY, k.color, k.sdlBlend);
}

// Blended fills (the fade's veil over the whole frame) by our own compositing, onto the pixels.
bool KeptFrameRenderer::fillOurselves(const DrawCall& call) {
  SDL_Surface* pixels = drawnPixels();
  if (!pixels) return false;
  SDL_Rect placed{}, drawn{};
  if (!placeOnPixels(*pixels, call.key.target, placed, drawn)) return true;
  SDL_RenderFlush(renderer_);
  return blendFill(*pixels, drawn, call.key.color, call.key.sdlBlend);
}

void KeptFrameRenderer::run(const FrameRecord& frame, const DrawCall& call) {
  const DrawKey& k = call.key;
  switch (k.form) {
    case DrawKey::Form::Mapped:
      drawMapped(frame, call);
      return;
    case DrawKey::Form::Fill: {
      if (k.sdlBlend != SDL_BLENDMODE_NONE && fillOurselves(call)) return;
      useDrawBlend(k.sdlBlend);
      SDL_SetRenderDrawColor(renderer_, k.color.r, k.color.g, k.color.b, k.color.a);
      const SDL_Rect rect{k.target.x0, k.target.y0, k.target.x1 - k.target.x0, k.target.y1 - k.target.y0};
      SDL_RenderFillRect(renderer_, &rect);
      return;
    }
    case DrawKey::Form::Copy:
      drawCopy(call);
      return;
    case DrawKey::Form::Geometry: {
      useDrawBlend(k.sdlBlend);
      // SDL_Vertex is laid out like ours (see gpu_renderer.cpp): one copy, reusing the space.
      if (scratch_.size() < static_cast<std::size_t>(call.vertexCount)) scratch_.resize(call.vertexCount);
      std::memcpy(scratch_.data(), frame.vertices(call), sizeof(Vertex) * static_cast<std::size_t>(call.vertexCount));
      SDL_RenderGeometry(renderer_, nullptr, scratch_.data(), call.vertexCount, frame.indices(call), call.indexCount);
      return;
    }
  }
}

void KeptFrameRenderer::warm(const Texture& texture, bool atOwnSize) {
  // A picture drawn scaled is drawn from a copy of that size, which prepare() makes once the
  // size is known.
  if (atOwnSize) textures_.pixels(pictureOf(texture));
}

void KeptFrameRenderer::prepare(const Texture* texture, const Vertex* vertices, int vertexCount, const int* /*indices*/,
                                int indexCount) {
  // Nothing waits here for a picture still decoding: it is readied in a later frame.
  if (!texture || vertexCount != 4 || indexCount != 6) return;
  const SurfaceTexture& picture = pictureOf(*texture);
  if (!picture.isDecoded() || !picture.surface()) return;
  QuadRect r{};
  PixelRect source, target;
  if (asQuadRect(vertices, r) && copyPlace(*picture.surface(), r, source, target)) {
    if (needsScaledCopy(r, source, target))
      copies_.prepare(picture, picture.id(), source, scaledSize(r, target));
    else
      textures_.pixels(picture);
  } else if (drawnPixels() && isMappable(vertices)) {
    picture.premultiplied();
  }
}

// The black bars and the clear colour over the frame, then the calls: what a read-back finds
// must be the frame so far, drawn whole from its start.
void KeptFrameRenderer::drawKept() {
  const auto& calls = current_.calls();
  if (!drawnWhole_) {
    clearFrame(current_.clear());
    drawnWhole_ = true;
    drawnUpTo_ = 0;
  }
  for (; drawnUpTo_ < calls.size(); ++drawnUpTo_) run(current_, calls[drawnUpTo_]);
}

// The clear colour over one part, drawing clipped to it.
void KeptFrameRenderer::paintPart(const PixelRect& part) {
  const Color clear = current_.clear();
  const SDL_Rect clip{part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0};
  SDL_RenderSetClipRect(renderer_, &clip);
  useDrawBlend(SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderFillRect(renderer_, &clip);
}

bool KeptFrameRenderer::readPixels(Image& out) {
  if (inFrame_) drawKept();
  return SdlRenderer::readPixels(out);
}

// Drawn over the kept pixels themselves, which are set aside and put back: the frame's own
// drawing, our rasteriser's included, lands on the pixels it always lands on.
bool KeptFrameRenderer::redrawLastFrameWhole(Image& out) {
  if (!havePrevious_ || inFrame_) return false;
  SDL_Surface* pixels = drawnPixels();
  if (!pixels || SDL_MUSTLOCK(pixels)) return false;
  SDL_RenderFlush(renderer_);
  const std::size_t bytes = static_cast<std::size_t>(pixels->pitch) * static_cast<std::size_t>(pixels->h);
  std::vector<unsigned char> kept(bytes);
  std::memcpy(kept.data(), pixels->pixels, bytes);
  const PixelRect frame = previous_.frame();
  const int w = frame.x1 - frame.x0, h = frame.y1 - frame.y0;
  SDL_RenderSetClipRect(renderer_, nullptr);
  useDrawBlend(SDL_BLENDMODE_NONE);
  const Color clear = previous_.clear();
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  const SDL_Rect all{0, 0, w, h};
  SDL_RenderFillRect(renderer_, &all);
  for (const DrawCall& call : previous_.calls()) run(previous_, call);
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) == 0;
  std::memcpy(pixels->pixels, kept.data(), bytes);
  return read;
}

void KeptFrameRenderer::redraw(const Damage& damage, FrameRecord::Calls calls) {
  const auto& all = current_.calls();
  if (damage.whole()) {
    clearFrame(current_.clear());
    for (std::size_t i = calls.from; i < calls.to; ++i) run(current_, all[i]);
    return;
  }
  for (const PixelRect& part : damage.rects()) {
    paintPart(part);
    for (std::size_t i = calls.from; i < calls.to; ++i)
      if (all[i].bounds.intersects(part)) run(current_, all[i]);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void KeptFrameRenderer::shown(const PixelRect& part) {
  changed_.push_back({drawn_.x + part.x0, drawn_.y + part.y0, part.x1 - part.x0, part.y1 - part.y0});
}

void KeptFrameRenderer::endFrame() {
  const bool resized = outputW_ != lastOutputW_ || outputH_ != lastOutputH_;
  const bool afresh = !havePrevious_ || redrawAll_ || resized;
  bool whole = true;
  changed_.clear();
  lastDrawnPixels_ = 0;
  bool keptUnderVeil = false;
  if (veil_ != kNoVeil && !drawnWhole_ && canKeepUnderVeil()) {
    whole = drawVeiled(afresh);
    keptUnderVeil = underVeil_ != nullptr;
  } else if (drawnWhole_ || afresh) {
    drawKept();
    lastDrawnPixels_ = current_.frame().area();
  } else if (underVeil_ && previous_.frame() == current_.frame()) {
    drawAfterVeil();
  } else {
    const Damage damage = FrameRecord::changes(previous_, current_);
    redraw(damage, current_.all());
    for (const PixelRect& part : damage.rects()) shown(part);
    lastDrawnPixels_ = damage.area();
    whole = damage.whole();
  }
  // The picture under the veil is kept only while each frame keeps it up to date.
  if (!keptUnderVeil) dropUnderVeil();
  previousVeil_ = veil_;
  lastOutputW_ = outputW_;
  lastOutputH_ = outputH_;
  redrawAll_ = false;
  inFrame_ = false;
  current_.releasePictures();
  std::swap(previous_, current_);
  havePrevious_ = true;
  copies_.endFrame();
  turned_.endFrame();
  textures_.endFrame();
  present(whole);
}

// A window is sent only the parts drawn again (nothing at all when nothing changed); SDL's
// own present would send the whole surface every frame.
void KeptFrameRenderer::present(bool whole) {
  SDL_Window* window = target_ ? nullptr : SDL_RenderGetWindow(renderer_);
  if (!window) {
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_RenderFlush(renderer_);
  if (whole)
    SDL_UpdateWindowSurface(window);
  else if (!changed_.empty())
    SDL_UpdateWindowSurfaceRects(window, changed_.data(), static_cast<int>(changed_.size()));
}

}  // namespace stage
