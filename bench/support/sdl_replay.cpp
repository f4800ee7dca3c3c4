// Drawing a recorded frame through SDL alone, the plain way and the careful way.
#include "bench/support/sdl_replay.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "stage/render/surface_texture.h"

namespace tutu::bench {

namespace {

// Two triangles sharing the diagonal from corner 0 to corner 2, which needs the corners listed in
// order around the quad.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Looks at the corners' alpha only. Whether the picture itself has see-through pixels is asked
// separately, and both must hold before blending is turned off for a picture.
bool fullOpacity(const std::vector<stage::Vertex>& vertices) {
  return std::all_of(vertices.begin(), vertices.end(), [](const stage::Vertex& v) { return v.color.a == 255; });
}

SDL_BlendMode blendOf(stage::Blend blend) {
  return blend == stage::Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

std::vector<SDL_Vertex> asSdl(const stage::Vertex* v, std::size_t count) {
  std::vector<SDL_Vertex> out(count);
  // A raw byte copy: it holds only while stage::Vertex keeps the size and field order of
  // SDL_Vertex, so a change to either must end it.
  std::memcpy(out.data(), v, sizeof(SDL_Vertex) * count);  // laid out alike
  return out;
}

// A quad whose corners sit on an unrotated rectangle, in one colour, u following x and v
// following y: where it lies, which part of the picture it shows (0..1) and which way round.
struct Upright {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;  // at x0/y0 and at x1/y1: u0 > u1 is flipped
  SDL_Color color;
};

// Takes the bounding box of the four corners, then requires each corner to lie on one of its
// vertical and one of its horizontal edges. The comparisons are exact, so a slightly turned quad
// is refused. `out` is written only on success.
bool asUpright(const stage::Vertex* q, int count, Upright& out) {
  if (count != 4) return false;
  float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, q[i].x), x1 = std::max(x1, q[i].x);
    y0 = std::min(y0, q[i].y), y1 = std::max(y1, q[i].y);
  }
  // -1 marks an edge whose picture coordinate is not known yet. The first corner on an edge sets
  // it and the next must agree: with u 1 at both left corners and 0 at both right ones the quad
  // passes, as a flipped one.
  float uAtX0 = -1, uAtX1 = -1, vAtY0 = -1, vAtY1 = -1;
  for (int i = 0; i < 4; ++i) {
    const stage::Vertex& v = q[i];
    const bool onX = v.x == x0 || v.x == x1, onY = v.y == y0 || v.y == y1;
    if (!onX || !onY || !(v.color == q[0].color)) return false;
    float& u = v.x == x0 ? uAtX0 : uAtX1;
    float& t = v.y == y0 ? vAtY0 : vAtY1;
    if ((u >= 0 && u != v.u) || (t >= 0 && t != v.v)) return false;
    u = v.u;
    t = v.v;
  }
  out = {x0, y0, x1, y1, uAtX0, vAtY0, uAtX1, vAtY1, {q[0].color.r, q[0].color.g, q[0].color.b, q[0].color.a}};
  return true;
}

int rounded(float v) { return static_cast<int>(std::lround(v)); }

// The picture pixels between two picture coordinates (0..1), whichever way round they are.
void pictureSpan(float a, float b, int size, int& from, int& length) {
  // Both ends are rounded before the length is taken. For 0.75 and 0.25 of 64 pixels, from is 16
  // and length 48 - 16 = 32. A span that rounds to nothing still gets one pixel.
  from = rounded(std::min(a, b) * static_cast<float>(size));
  length = std::max(1, rounded(std::max(a, b) * static_cast<float>(size)) - from);
}

// Reverses the pixels in place and needs four bytes each, as the rows are handled as 32-bit
// values. Rows are stepped by pitch, which can be more than w * 4. With an odd height the middle
// row stays where it is.
void flip(SDL_Surface* s, bool flipX, bool flipY) {
  auto* pixels = static_cast<std::uint8_t*>(s->pixels);
  if (flipX)
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * s->pitch);
      std::reverse(row, row + s->w);
    }
  if (flipY)
    for (int y = 0; y < s->h / 2; ++y)
      std::swap_ranges(pixels + y * s->pitch, pixels + y * s->pitch + s->w * 4, pixels + (s->h - 1 - y) * s->pitch);
}

// Null when the texture is of another kind, as only a SurfaceTexture has pixels to copy from; both
// replays skip such calls.
const stage::SurfaceTexture* pictureOf(const RecordingRenderer::Call& c) {
  return dynamic_cast<const stage::SurfaceTexture*>(c.texture);
}

}  // namespace

bool saveShown(SDL_Renderer* r, const std::string& path) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(r, &w, &h) != 0) return false;
  SDL_Surface* shown = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  const bool saved = shown &&
                     SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, shown->pixels, shown->pitch) == 0 &&
                     IMG_SavePNG(shown, path.c_str()) == 0;
  SDL_FreeSurface(shown);
  return saved;
}

// ---- The plain replay ----

PlainReplay::PlainReplay(SDL_Renderer* r, const RecordingRenderer& recorded) : r_(r), clear_(recorded.clear) {
  for (const auto& c : recorded.calls) {
    Draw d;
    d.blend = blendOf(c.blend);
    const bool full = fullOpacity(c.vertices);
    if (c.texture) {
      const stage::SurfaceTexture* picture = pictureOf(c);
      // A skipped call adds no draw, so calls() can be lower than the number recorded.
      if (!picture || !picture->surface()) continue;
      d.texture = textureOf(picture->surface());
      d.w = picture->surface()->w;
      d.h = picture->surface()->h;
      // With every source pixel opaque, alpha blending gives the source itself, so a plain
      // overwrite draws the same without reading the target.
      if (full && picture->opaque() && c.blend == stage::Blend::Alpha) d.blend = SDL_BLENDMODE_NONE;
    } else if (full && c.blend == stage::Blend::Alpha) {
      d.blend = SDL_BLENDMODE_NONE;
    }
    d.vertices = asSdl(c.vertices.data(), c.vertices.size());
    d.indices = c.indices;
    Upright u{};
    // Only textured rectangles take the copying path; one-colour ones stay with the triangles.
    d.rect = d.texture && asUpright(c.vertices.data(), static_cast<int>(c.vertices.size()), u);
    if (d.rect) {
      d.flip = static_cast<SDL_RendererFlip>((u.u0 > u.u1 ? SDL_FLIP_HORIZONTAL : 0) |
                                             (u.v0 > u.v1 ? SDL_FLIP_VERTICAL : 0));
      pictureSpan(u.u0, u.u1, d.w, d.src.x, d.src.w);
      pictureSpan(u.v0, u.v1, d.h, d.src.y, d.src.h);
      d.dst = {u.x0, u.y0, u.x1 - u.x0, u.y1 - u.y0};
      d.color = u.color;
    }
    draws_.push_back(std::move(d));
  }
}

PlainReplay::~PlainReplay() {
  for (auto& [surface, texture] : textures_) SDL_DestroyTexture(texture);
}

SDL_Texture* PlainReplay::textureOf(SDL_Surface* surface) {
  // One texture per surface, however many calls show it. A failed creation stays in the map as
  // null and is not tried again.
  auto [it, fresh] = textures_.try_emplace(surface, nullptr);
  if (fresh) it->second = SDL_CreateTextureFromSurface(r_, surface);
  return it->second;
}

void PlainReplay::frame() {
  SDL_SetRenderDrawColor(r_, clear_.r, clear_.g, clear_.b, clear_.a);
  SDL_RenderClear(r_);
  for (const Draw& d : draws_) {
    if (d.rect) {
      // Blend and colour belong to the texture, and several draws may share it, so they are set
      // again before each copy.
      SDL_SetTextureBlendMode(d.texture, d.blend);
      SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
      SDL_SetTextureAlphaMod(d.texture, d.color.a);
      SDL_RenderCopyExF(r_, d.texture, &d.src, &d.dst, 0, nullptr, d.flip);
      continue;
    }
    if (d.texture)
      SDL_SetTextureBlendMode(d.texture, d.blend);
    else
      SDL_SetRenderDrawBlendMode(r_, d.blend);
    SDL_RenderGeometry(r_, d.texture, d.vertices.data(), static_cast<int>(d.vertices.size()), d.indices.data(),
                       static_cast<int>(d.indices.size()));
  }
  SDL_RenderPresent(r_);
}

// ---- The careful replay ----

CarefulReplay::CarefulReplay(const RecordingRenderer& recorded, int w, int h) : clear_(recorded.clear) {
  target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  r_ = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr;
  // Without a renderer the draw list stays empty, frame() returns at once and sdl() gives null.
  if (!r_) return;
  for (const auto& c : recorded.calls) {
    // Four corners and six indices to a quad: 8 vertices with 12 indices count as two. Only the
    // counts are checked, not which corners the indices name.
    const bool quads = c.vertices.size() % 4 == 0 && c.indices.size() == c.vertices.size() / 4 * 6;
    if (c.texture) {
      const stage::SurfaceTexture* picture = pictureOf(c);
      if (!picture || !picture->surface() || !quads) continue;
      // A batch of quads (particles) goes quad by quad, as it would in a program of its own.
      for (std::size_t q = 0; q < c.vertices.size(); q += 4)
        addQuad(picture->surface(), picture->opaque(), c.vertices.data() + q, c.blend);
      continue;
    }
    Draw d;
    d.blend = fullOpacity(c.vertices) && c.blend == stage::Blend::Alpha ? SDL_BLENDMODE_NONE : blendOf(c.blend);
    Upright u{};
    if (c.vertices.size() == 4 && asUpright(c.vertices.data(), 4, u)) {
      d.way = Way::Fill;
      // The edges are rounded, not the width, so neighbours sharing an edge meet without a gap or
      // overlap: 10.4 to 20.6 becomes 10 to 21, 11 wide, where the rounded width would be 10.
      d.dst = {rounded(u.x0), rounded(u.y0), rounded(u.x1) - rounded(u.x0), rounded(u.y1) - rounded(u.y0)};
      d.color = u.color;
    } else {
      d.way = Way::Shape;
      d.vertices = asSdl(c.vertices.data(), c.vertices.size());
      d.indices = c.indices;
    }
    draws_.push_back(std::move(d));
  }
}

CarefulReplay::~CarefulReplay() {
  // The order matters: destroying a renderer also frees its textures, and the renderer draws into
  // the target's pixels until it is gone.
  for (auto& [key, texture] : copies_) SDL_DestroyTexture(texture);
  if (r_) SDL_DestroyRenderer(r_);
  if (target_) SDL_FreeSurface(target_);
}

SDL_Texture* CarefulReplay::scaledCopy(SDL_Surface* picture, const SDL_Rect& src, int w, int h, bool flipX,
                                       bool flipY) {
  // Colour and blend are not in the key, as they are set at each draw; quads differing only in
  // those share a copy.
  const CopyKey key{picture, src.x, src.y, src.w, src.h, w, h, flipX, flipY};
  auto [it, fresh] = copies_.try_emplace(key, nullptr);
  if (!fresh) return it->second;
  // The stretch below needs both surfaces in one format, so the picture is converted first.
  SDL_Surface* own = SDL_ConvertSurfaceFormat(picture, target_->format->format, 0);
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, target_->format->format);
  if (own && scaled) {
    SDL_Rect from = src;
    if (w == src.w && h == src.h) {
      // Without this the blit would blend the picture into the empty surface instead of copying
      // its colour and alpha unchanged.
      SDL_SetSurfaceBlendMode(own, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(own, &from, scaled, nullptr);
    } else {
      SDL_SoftStretchLinear(own, &from, scaled, nullptr);
    }
    flip(scaled, flipX, flipY);
    it->second = SDL_CreateTextureFromSurface(r_, scaled);
  }
  SDL_FreeSurface(own);
  SDL_FreeSurface(scaled);
  return it->second;
}

void CarefulReplay::addQuad(SDL_Surface* picture, bool opaque, const stage::Vertex* quad, stage::Blend blend) {
  Draw d;
  const bool full =
      quad[0].color.a == 255 && quad[1].color.a == 255 && quad[2].color.a == 255 && quad[3].color.a == 255;
  d.blend = full && opaque && blend == stage::Blend::Alpha ? SDL_BLENDMODE_NONE : blendOf(blend);
  Upright u{};
  if (asUpright(quad, 4, u)) {
    SDL_Rect src{};
    pictureSpan(u.u0, u.u1, picture->w, src.x, src.w);
    pictureSpan(u.v0, u.v1, picture->h, src.y, src.h);
    d.way = Way::Copy;
    d.dst = {rounded(u.x0), rounded(u.y0), rounded(u.x1) - rounded(u.x0), rounded(u.y1) - rounded(u.y0)};
    // A quad that rounds to no width or height covers no pixel, and is dropped before a copy is
    // made for it.
    if (d.dst.w <= 0 || d.dst.h <= 0) return;
    d.texture = scaledCopy(picture, src, d.dst.w, d.dst.h, u.u0 > u.u1, u.v0 > u.v1);
    d.color = u.color;
  } else {
    addTurned(picture, quad, d);
  }
  if (d.texture) draws_.push_back(std::move(d));
}

// A turned picture: its copy at the size it is drawn (the lengths of its sides), turned by SDL
// as it is copied; a slanted one (sides not at right angles) as triangles over that copy.
void CarefulReplay::addTurned(SDL_Surface* picture, const stage::Vertex* quad, Draw& d) {
  float u0 = quad[0].u, u1 = quad[0].u, v0 = quad[0].v, v1 = quad[0].v;
  for (int i = 1; i < 4; ++i) {
    u0 = std::min(u0, quad[i].u), u1 = std::max(u1, quad[i].u);
    v0 = std::min(v0, quad[i].v), v1 = std::max(v1, quad[i].v);
  }
  // The corners at the picture's top left, top right and bottom left.
  const auto corner = [&](float u, float v) -> const stage::Vertex& {
    for (int i = 0; i < 4; ++i)
      if (quad[i].u == u && quad[i].v == v) return quad[i];
    return quad[0];
  };
  const stage::Vertex &topLeft = corner(u0, v0), &topRight = corner(u1, v0), &bottomLeft = corner(u0, v1);
  const float ax = topRight.x - topLeft.x, ay = topRight.y - topLeft.y;      // along the picture's top
  const float bx = bottomLeft.x - topLeft.x, by = bottomLeft.y - topLeft.y;  // down its left side
  // Side lengths give the size before turning: a top running 30 across and 40 down is 50 pixels
  // long.
  const int w = std::max(1, rounded(std::hypot(ax, ay))), h = std::max(1, rounded(std::hypot(bx, by)));
  SDL_Rect src{};
  pictureSpan(u0, u1, picture->w, src.x, src.w);
  pictureSpan(v0, v1, picture->h, src.y, src.h);
  d.texture = scaledCopy(picture, src, w, h, false, false);
  d.color = {quad[0].color.r, quad[0].color.g, quad[0].color.b, quad[0].color.a};
  // The cosine of the angle between the two sides, 0 when they are square to each other; the small
  // addend avoids dividing by zero. The limit of 0.01 allows about half a degree off a right
  // angle.
  const float across = std::fabs(ax * bx + ay * by) / (std::hypot(ax, ay) * std::hypot(bx, by) + 1e-6f);
  if (across < 0.01f) {
    d.way = Way::Turned;
    // With y growing downwards atan2 already counts clockwise, as SDL does: a top running straight
    // down (ax 0, ay 50) gives 90.
    d.angle = std::atan2(ay, ax) * 180.0 / 3.14159265358979;
    // Seen from the front, the left side runs clockwise from the top; otherwise it is mirrored.
    d.flip = ax * by - ay * bx < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    // Half of each side from the top left is the middle of the quad. SDL turns a copy about the
    // middle of its rectangle when given no centre, so the unturned rectangle is laid around that
    // point.
    const float cx = topLeft.x + (ax + bx) / 2, cy = topLeft.y + (ay + by) / 2;
    d.turnedTo = {cx - static_cast<float>(w) / 2, cy - static_cast<float>(h) / 2, static_cast<float>(w),
                  static_cast<float>(h)};
    return;
  }
  d.way = Way::Shape;
  d.vertices = asSdl(quad, 4);
  for (SDL_Vertex& v : d.vertices) {
    // The copy holds only the part shown, so its coordinates are stretched to the full 0..1: with
    // u from 0.25 to 0.75, a corner at 0.75 becomes 1.
    v.tex_coord.x = u1 > u0 ? (v.tex_coord.x - u0) / (u1 - u0) : 0;
    v.tex_coord.y = v1 > v0 ? (v.tex_coord.y - v0) / (v1 - v0) : 0;
  }
  d.indices.assign(kQuadIndices, kQuadIndices + 6);
}

void CarefulReplay::frame() {
  if (!r_) return;
  SDL_SetRenderDrawColor(r_, clear_.r, clear_.g, clear_.b, clear_.a);
  SDL_RenderClear(r_);
  for (const Draw& d : draws_) {
    switch (d.way) {
      case Way::Copy:
        SDL_SetTextureBlendMode(d.texture, d.blend);
        SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
        SDL_SetTextureAlphaMod(d.texture, d.color.a);
        // The copy was made at exactly the size of dst, so the whole of it lands pixel for pixel
        // with no scaling.
        SDL_RenderCopy(r_, d.texture, nullptr, &d.dst);
        break;
      case Way::Fill:
        SDL_SetRenderDrawBlendMode(r_, d.blend);
        SDL_SetRenderDrawColor(r_, d.color.r, d.color.g, d.color.b, d.color.a);
        SDL_RenderFillRect(r_, &d.dst);
        break;
      case Way::Turned:
        SDL_SetTextureBlendMode(d.texture, d.blend);
        SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
        SDL_SetTextureAlphaMod(d.texture, d.color.a);
        SDL_RenderCopyExF(r_, d.texture, nullptr, &d.turnedTo, d.angle, nullptr, d.flip);
        break;
      case Way::Shape:
        if (d.texture) {
          SDL_SetTextureBlendMode(d.texture, d.blend);
          // The corners carry their own colour, while the texture may still hold the one left by
          // another draw sharing this copy.
          SDL_SetTextureColorMod(d.texture, 255, 255, 255);
          SDL_SetTextureAlphaMod(d.texture, 255);
        } else {
          SDL_SetRenderDrawBlendMode(r_, d.blend);
        }
        SDL_RenderGeometry(r_, d.texture, d.vertices.data(), static_cast<int>(d.vertices.size()), d.indices.data(),
                           static_cast<int>(d.indices.size()));
        break;
    }
  }
  SDL_RenderPresent(r_);
}

}  // namespace tutu::bench
