// SDL_RenderGeometry drawing on a window or a software surface, and reading frames back.
#include "stage/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <unordered_set>

#include "stage/render/mapped_quad.h"
#include "stage/render/quad_rect.h"
#include "stage/render/surface_texture.h"

namespace stage {

// Our vertex is laid out like SDL's, so a draw is one copy and one call.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

std::unordered_set<std::uint64_t>& liveRenderers() {
  static std::unordered_set<std::uint64_t> serials;
  return serials;
}

std::uint64_t nextSerial() {
  static std::uint64_t serial = 0;
  return ++serial;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createSoftware(int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  // SDL's fast blitters write ARGB8888; reading back converts to RGBA anyway.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  if (!renderer) {
    SDL_FreeSurface(target);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, target));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
  if (!window) return nullptr;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) return nullptr;
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer), target_(target), serial_(nextSerial()) {
  liveRenderers().insert(serial_);
  SDL_RendererInfo info{};
  // A window's software renderer draws into the window's own surface, which keeps its pixels
  // from one present to the next just as our surface does; a video card's back buffer does not.
  keepsFrames_ = target_ || (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
  updateSize();
  current_.reset(Color::black(), {0, 0, width_, height_});
}

SdlRenderer::~SdlRenderer() {
  liveRenderers().erase(serial_);
  copies_.clear();  // before the renderer, which frees every texture it made
  SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
}

bool SdlRenderer::isAlive(std::uint64_t serial) { return liveRenderers().count(serial) != 0; }

int SdlRenderer::pixelWidth() const {
  updateSize();
  return width_;
}

int SdlRenderer::pixelHeight() const {
  updateSize();
  return height_;
}

void SdlRenderer::keepAspect(int w, int h) {
  aspectW_ = w > 0 && h > 0 ? w : 0;
  aspectH_ = w > 0 && h > 0 ? h : 0;
  updateSize();
}

SdlRenderer::FrameRect SdlRenderer::frameRect() const {
  updateSize();
  return frame_;
}

void SdlRenderer::updateSize() const {
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 && target_) {
    outW = target_->w;
    outH = target_->h;
  }
  outputW_ = outW;
  outputH_ = outH;
  frame_ = {0, 0, outW, outH};
  if (aspectW_ > 0 && outW > 0 && outH > 0) {
    // The largest frame of that shape that fits, in whole pixels.
    const long long wide = static_cast<long long>(outW) * aspectH_, tall = static_cast<long long>(outH) * aspectW_;
    if (wide > tall)
      frame_.w = static_cast<int>(tall / aspectH_);
    else
      frame_.h = static_cast<int>(wide / aspectW_);
    frame_.x = (outW - frame_.w) / 2;
    frame_.y = (outH - frame_.h) / 2;
  }
  width_ = frame_.w;
  height_ = frame_.h;
}

void SdlRenderer::beginFrame(Color clear) {
  updateSize();
  if (keepsFrames_) {
    current_.reset(clear, {0, 0, width_, height_});
    drawnUpTo_ = 0;
    drawnWhole_ = false;
    inFrame_ = true;
    return;
  }
  current_.reset(clear, {0, 0, width_, height_});
  paintBackground(nullptr);
}

// The clear colour over the frame (and, for the whole frame, the black bars around it) or,
// given a part, over that part alone with drawing clipped to it.
void SdlRenderer::paintBackground(const PixelRect* part) {
  const Color clear = current_.clear();
  if (part) {
    const SDL_Rect clip{part->x0, part->y0, part->x1 - part->x0, part->y1 - part->y0};
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    drawBlend_ = SDL_BLENDMODE_NONE;
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(renderer_, &clip);
    return;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (aspectW_ > 0) {
    // The bars are black; the frame is cleared in the game's colour and drawn into.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect viewport{frame_.x, frame_.y, frame_.w, frame_.h};
    SDL_RenderSetViewport(renderer_, &viewport);
    // Black is already there (and a fill's first use costs a video card's driver a shader).
    if (clear.r == 0 && clear.g == 0 && clear.b == 0 && clear.a == 255) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    drawBlend_ = SDL_BLENDMODE_NONE;
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    // An explicit rectangle: given none, some SDL renderers fill the whole target.
    const SDL_Rect inside{0, 0, frame_.w, frame_.h};
    SDL_RenderFillRect(renderer_, &inside);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, Blend blend) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  if (keepsFrames_)
    record(texture, vertices, vertexCount, indices, indexCount, blend);
  else
    drawNow(texture, vertices, vertexCount, indices, indexCount, blend);
}

namespace {

// Drawn at full opacity (every corner's alpha 255), an opaque picture or fill covers what
// is under it: copying is the same picture as blending, at a fraction of the cost.
bool atFullOpacity(const Vertex* vertices, int count) {
  for (int i = 0; i < count; ++i)
    if (vertices[i].color.a != 255) return false;
  return true;
}

int blendFor(Blend blend, bool solid) {
  return blend == Blend::Additive ? SDL_BLENDMODE_ADD : solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// Quads as SDL_RenderGeometry takes them: four corners each, two triangles 0-1-2 and 0-2-3.
bool isQuadBatch(const int* indices, int vertexCount, int indexCount) {
  if (vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6) return false;
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < indexCount; ++i)
    if (indices[i] != i / 6 * 4 + kQuad[i % 6]) return false;
  return true;
}

// SDL's triangles sample up to a pixel or so outside a picture near its edges, rounding, and
// read memory that is not the picture there (stray pixels, different each run): the quad's
// picture coordinates are moved in by two texels, which keeps every sample inside.
void insetTexels(const Vertex* quad, const SDL_Surface& pixels, Vertex* out) {
  constexpr float kTexels = 2;
  const float du = kTexels / static_cast<float>(std::max(1, pixels.w)),
              dv = kTexels / static_cast<float>(std::max(1, pixels.h));
  float u0 = quad[0].u, u1 = u0, v0 = quad[0].v, v1 = v0;
  for (int i = 1; i < 4; ++i)
    u0 = std::min(u0, quad[i].u), u1 = std::max(u1, quad[i].u), v0 = std::min(v0, quad[i].v),
    v1 = std::max(v1, quad[i].v);
  for (int i = 0; i < 4; ++i) {
    out[i] = quad[i];
    if (u1 - u0 > 2 * du) out[i].u = std::clamp(quad[i].u, u0 + du, u1 - du);
    if (v1 - v0 > 2 * dv) out[i].v = std::clamp(quad[i].v, v0 + dv, v1 - dv);
  }
}

// Every picture in the engine is a SurfaceTexture; the cast is checked once per draw.
SurfaceTexture* pictureOf(const Texture* texture) {
  return dynamic_cast<SurfaceTexture*>(const_cast<Texture*>(texture));
}

}  // namespace

void SdlRenderer::drawNow(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                          int indexCount, Blend blend) {
  const bool fullOpacity = atFullOpacity(vertices, vertexCount);
  SDL_Texture* sdlTexture = nullptr;
  if (texture) {
    SurfaceTexture* picture = pictureOf(texture);
    sdlTexture = picture ? picture->textureFor(*this) : nullptr;
    if (!sdlTexture) return;
    SDL_SetTextureBlendMode(sdlTexture, static_cast<SDL_BlendMode>(blendFor(blend, fullOpacity && picture->opaque())));
  } else {
    const int mode = blendFor(blend, fullOpacity);
    if (mode != drawBlend_) {
      SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(mode));
      drawBlend_ = mode;
    }
  }
  // Grows to the largest batch once, then is reused: no allocation per draw.
  if (scratch_.size() < static_cast<std::size_t>(vertexCount)) scratch_.resize(vertexCount);
  std::memcpy(scratch_.data(), vertices, sizeof(Vertex) * static_cast<std::size_t>(vertexCount));
  SDL_RenderGeometry(renderer_, sdlTexture, scratch_.data(), vertexCount, indices, indexCount);
}

void SdlRenderer::record(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                         int indexCount, Blend blend) {
  const bool fullOpacity = atFullOpacity(vertices, vertexCount);
  DrawCall call;
  if (!texture) {
    call.sdlBlend = blendFor(blend, fullOpacity);
    // A rectangle (the fade's veil, a panel) is filled by SDL's fill, several times faster
    // than its triangles and the same however it is clipped.
    QuadRect r{};
    if (vertexCount == 4 && isQuadBatch(indices, vertexCount, indexCount) && asQuadRect(vertices, r)) {
      recordFill(call, r);
      return;
    }
    current_.addGeometry(std::move(call), vertices, vertexCount, indices, indexCount);
    return;
  }
  SurfaceTexture* picture = pictureOf(texture);
  if (!picture || !picture->surface()) return;
  call.picture = picture->id();
  call.keepAlive = picture->weak_from_this().lock();
  call.sdlBlend = blendFor(blend, fullOpacity && picture->opaque());
  // Rectangles are copied (scaled beforehand when drawn scaled): SDL's own scaling blit, which
  // it uses for them, changes with the clip and leaves stray pixels along edges. A batch of
  // quads (particles) goes quad by quad, so its rectangles are copied too.
  if (isQuadBatch(indices, vertexCount, indexCount)) {
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (int q = 0; q < vertexCount; q += 4) {
      DrawCall one = call;
      QuadRect r{};
      if (asQuadRect(vertices + q, r) && recordAsCopy(one, *picture, r)) continue;
      if (drawnPixels() && isMappable(vertices + q) && picture->premultiplied()) {
        one.form = DrawCall::Form::Mapped;
        one.pixels = picture->premultiplied();
        current_.addGeometry(std::move(one), vertices + q, 4, kQuad, 6);
        continue;
      }
      one.clipSafe = false;  // SDL may still blit parts of it
      one.texture = picture->textureFor(*this);
      if (!one.texture) continue;
      Vertex inset[4];
      insetTexels(vertices + q, *picture->surface(), inset);
      current_.addGeometry(std::move(one), inset, 4, kQuad, 6);
    }
    return;
  }
  call.clipSafe = false;
  call.texture = picture->textureFor(*this);
  if (call.texture) current_.addGeometry(std::move(call), vertices, vertexCount, indices, indexCount);
}

namespace {

// A picture coordinate that falls on a whole pixel, within rounding.
bool wholePixel(float uv, int size, int& out) {
  const float at = uv * static_cast<float>(size);
  out = static_cast<int>(std::lround(at));
  return std::fabs(at - static_cast<float>(out)) < 0.01f;
}

int pixelAt(float v) { return static_cast<int>(std::lround(std::clamp(v, -1.0e8f, 1.0e8f))); }

}  // namespace

// Where a rectangle's picture pixels land in whole frame pixels; false when its picture
// coordinates do not fall on whole pixels (then it is not a plain copy).
bool SdlRenderer::copyPlace(const SurfaceTexture& picture, const QuadRect& r, PixelRect& source,
                            PixelRect& target) const {
  SDL_Surface* pixels = picture.surface();
  if (!pixels) return false;
  if (!wholePixel(r.u0, pixels->w, source.x0) || !wholePixel(r.u1, pixels->w, source.x1) ||
      !wholePixel(r.v0, pixels->h, source.y0) || !wholePixel(r.v1, pixels->h, source.y1) || source.empty() ||
      source.x0 < 0 || source.y0 < 0 || source.x1 > pixels->w || source.y1 > pixels->h)
    return false;
  // Both edges rounded on their own, so pictures that meet in points meet in pixels.
  target = {pixelAt(r.x0), pixelAt(r.y0), pixelAt(r.x1), pixelAt(r.y1)};
  return !target.empty();
}

bool SdlRenderer::needsScaledCopy(const QuadRect& r, const PixelRect& source, const PixelRect& target) {
  return target.x1 - target.x0 != source.x1 - source.x0 || target.y1 - target.y0 != source.y1 - source.y0 || r.flipX ||
         r.flipY;
}

ScaledCopies::Size SdlRenderer::scaledSize(const QuadRect& r, const PixelRect& target) {
  return {target.x1 - target.x0, target.y1 - target.y0, r.flipX, r.flipY};
}

bool SdlRenderer::recordAsCopy(DrawCall& call, SurfaceTexture& picture, const QuadRect& r) {
  PixelRect source, target;
  if (!copyPlace(picture, r, source, target)) return false;
  call.color = r.color;
  call.source = source;
  call.target = target;
  if (needsScaledCopy(r, source, target)) {
    const ScaledCopies::Size size = scaledSize(r, target);
    // Until its copy is made (a zoom never gets one) the picture is drawn mapped instead.
    SDL_Texture* copy = copies_.find(renderer_, picture, call.picture, source, size);
    if (!copy) return false;
    call.texture = copy;
    call.variant = ScaledCopies::variantOf(size);
  } else {
    // The picture's own texture is made only for a picture drawn at its own size: one drawn
    // scaled (most of them, at any frame size but the art's) never needs it.
    call.texture = picture.textureFor(*this);
    if (!call.texture) return false;
  }
  call.form = DrawCall::Form::Copy;
  call.clipSafe = true;
  current_.addRect(std::move(call));
  return true;
}

void SdlRenderer::recordFill(DrawCall& call, const QuadRect& r) {
  call.form = DrawCall::Form::Fill;
  call.color = r.color;
  call.target = {pixelAt(r.x0), pixelAt(r.y0), pixelAt(r.x1), pixelAt(r.y1)};
  if (!call.target.empty()) current_.addRect(std::move(call));
}

SDL_Surface* SdlRenderer::drawnPixels() const {
  if (target_) return target_;
  if (!keepsFrames_) return nullptr;
  // The surface a window's software renderer draws into.
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  return window ? SDL_GetWindowSurface(window) : nullptr;
}

bool SdlRenderer::drawableArea(SDL_Rect& viewport, SDL_Rect& within) const {
  SDL_RenderGetViewport(renderer_, &viewport);
  within = viewport;
  if (!SDL_RenderIsClipEnabled(renderer_)) return true;
  SDL_Rect clip{};
  SDL_RenderGetClipRect(renderer_, &clip);
  clip.x += viewport.x;
  clip.y += viewport.y;
  return SDL_IntersectRect(&viewport, &clip, &within);
}

void SdlRenderer::drawMapped(const FrameRecord& frame, const DrawCall& call) {
  SDL_Surface* pixels = drawnPixels();
  SDL_Rect viewport{}, within{};
  if (!pixels || !call.pixels || !drawableArea(viewport, within)) return;
  SDL_RenderFlush(renderer_);  // what SDL was given before lands first
  drawMappedQuad(*pixels, within, viewport.x, viewport.y, *call.pixels, frame.vertices(call), call.sdlBlend);
}

// Blended fills (the fade's veil over the whole frame) by our own loop, onto the pixels.
bool SdlRenderer::fillOurselves(const DrawCall& call) {
  SDL_Surface* pixels = drawnPixels();
  if (!pixels) return false;
  SDL_Rect viewport{}, within{}, rect{}, inside{};
  if (!drawableArea(viewport, within)) return true;
  const SDL_Rect target{viewport.x + call.target.x0, viewport.y + call.target.y0, call.target.x1 - call.target.x0,
                        call.target.y1 - call.target.y0};
  const SDL_Rect surface{0, 0, pixels->w, pixels->h};
  if (!SDL_IntersectRect(&target, &within, &rect) || !SDL_IntersectRect(&rect, &surface, &inside)) return true;
  SDL_RenderFlush(renderer_);
  return blendFill(*pixels, inside, call.color, call.sdlBlend);
}

void SdlRenderer::run(const FrameRecord& frame, const DrawCall& call) {
  if (call.form == DrawCall::Form::Mapped) {
    drawMapped(frame, call);
    return;
  }
  if (call.form == DrawCall::Form::Fill) {
    if (call.sdlBlend != SDL_BLENDMODE_NONE && fillOurselves(call)) return;
    if (call.sdlBlend != drawBlend_) {
      SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(call.sdlBlend));
      drawBlend_ = call.sdlBlend;
    }
    SDL_SetRenderDrawColor(renderer_, call.color.r, call.color.g, call.color.b, call.color.a);
    const SDL_Rect rect{call.target.x0, call.target.y0, call.target.x1 - call.target.x0,
                        call.target.y1 - call.target.y0};
    SDL_RenderFillRect(renderer_, &rect);
    return;
  }
  if (call.form == DrawCall::Form::Copy) {
    SDL_SetTextureBlendMode(call.texture, static_cast<SDL_BlendMode>(call.sdlBlend));
    SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
    SDL_SetTextureAlphaMod(call.texture, call.color.a);
    const SDL_Rect dst{call.target.x0, call.target.y0, call.target.x1 - call.target.x0,
                       call.target.y1 - call.target.y0};
    const SDL_Rect src{call.source.x0, call.source.y0, call.source.x1 - call.source.x0,
                       call.source.y1 - call.source.y0};
    // A scaled copy is the whole of its own texture.
    SDL_RenderCopy(renderer_, call.texture, call.variant ? nullptr : &src, &dst);
    return;
  }
  if (call.texture) {
    SDL_SetTextureBlendMode(call.texture, static_cast<SDL_BlendMode>(call.sdlBlend));
    SDL_SetTextureColorMod(call.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(call.texture, 255);
  } else if (call.sdlBlend != drawBlend_) {
    SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(call.sdlBlend));
    drawBlend_ = call.sdlBlend;
  }
  if (scratch_.size() < static_cast<std::size_t>(call.vertexCount)) scratch_.resize(call.vertexCount);
  std::memcpy(scratch_.data(), frame.vertices(call), sizeof(Vertex) * static_cast<std::size_t>(call.vertexCount));
  SDL_RenderGeometry(renderer_, call.texture, scratch_.data(), call.vertexCount, frame.indices(call), call.indexCount);
}

void SdlRenderer::warm(const Texture& texture, bool atOwnSize) {
  // Drawing into pixels, a picture drawn scaled is drawn from a copy of that size, which
  // prepare() makes once the size is known. A video card draws every picture from its texture.
  if (keepsFrames_ && !atOwnSize) return;
  if (SurfaceTexture* picture = pictureOf(&texture)) picture->textureFor(*this);
}

void SdlRenderer::prepare(const Texture* texture, const Vertex* vertices, int vertexCount, const int* /*indices*/,
                          int indexCount) {
  SurfaceTexture* picture = texture ? pictureOf(texture) : nullptr;
  // Nothing waits here for a picture still decoding: it is readied in a later frame.
  if (!picture || !keepsFrames_ || !picture->isDecoded() || vertexCount != 4 || indexCount != 6) return;
  QuadRect r{};
  PixelRect source, target;
  if (asQuadRect(vertices, r) && copyPlace(*picture, r, source, target)) {
    if (needsScaledCopy(r, source, target))
      copies_.prepare(*picture, picture->id(), source, scaledSize(r, target));
    else
      picture->textureFor(*this);
  } else if (drawnPixels() && isMappable(vertices)) {
    picture->premultiplied();
  } else {
    picture->textureFor(*this);
  }
}

// What a read-back finds must be the frame so far: drawn whole, from its start.
void SdlRenderer::drawKept() {
  const auto& calls = current_.calls();
  if (!drawnWhole_) {
    paintBackground(nullptr);
    drawnWhole_ = true;
    drawnUpTo_ = 0;
  }
  for (; drawnUpTo_ < calls.size(); ++drawnUpTo_) run(current_, calls[drawnUpTo_]);
}

bool SdlRenderer::readPixels(Image& out) {
  if (keepsFrames_ && inFrame_) drawKept();
  out.width = width_;
  out.height = height_;
  out.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width_ * 4) == 0;
}

// Drawn over the kept pixels themselves, which are set aside and put back: the frame's own
// drawing, our rasteriser's included, lands on the pixels it always lands on.
bool SdlRenderer::redrawLastFrameWhole(Image& out) {
  if (!keepsFrames_ || !havePrevious_ || inFrame_) return false;
  SDL_Surface* pixels = drawnPixels();
  if (!pixels || SDL_MUSTLOCK(pixels)) return false;
  SDL_RenderFlush(renderer_);
  const std::size_t bytes = static_cast<std::size_t>(pixels->pitch) * static_cast<std::size_t>(pixels->h);
  std::vector<unsigned char> kept(bytes);
  std::memcpy(kept.data(), pixels->pixels, bytes);
  const PixelRect frame = previous_.frame();
  const int w = frame.x1 - frame.x0, h = frame.y1 - frame.y0;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  drawBlend_ = SDL_BLENDMODE_NONE;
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

void SdlRenderer::endFrame() {
  if (keepsFrames_) {
    const bool resized = outputW_ != lastOutputW_ || outputH_ != lastOutputH_;
    if (drawnWhole_ || !havePrevious_ || redrawAll_ || resized) {
      drawKept();
      lastDrawnPixels_ = current_.frame().area();
    } else {
      const Damage damage = FrameRecord::changes(previous_, current_);
      lastDrawnPixels_ = 0;
      if (damage.whole()) {
        drawKept();
      } else {
        const auto& calls = current_.calls();
        for (const PixelRect& part : damage.rects()) {
          paintBackground(&part);
          const SDL_Rect clip{part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0};
          for (const DrawCall& call : calls) {
            if (!call.bounds.intersects(part)) continue;
            if (call.clipSafe) {
              run(current_, call);
              continue;
            }
            // Lies wholly inside this part (see Damage::drawWhole), so it is drawn unclipped,
            // exactly as in a whole frame: SDL's pixels for it depend on the clip.
            SDL_RenderSetClipRect(renderer_, nullptr);
            run(current_, call);
            SDL_RenderSetClipRect(renderer_, &clip);
          }
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
      }
      for (const PixelRect& part : damage.rects()) lastDrawnPixels_ += part.area();
    }
    lastOutputW_ = outputW_;
    lastOutputH_ = outputH_;
    redrawAll_ = false;
    inFrame_ = false;
    current_.releasePictures();
    std::swap(previous_, current_);
    havePrevious_ = true;
    copies_.endFrame(renderer_);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace stage
