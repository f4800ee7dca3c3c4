// The picture cache, keyed by the path a name resolves to.
#include "stage/resource/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "stage/base/diagnostics.h"
#include "stage/director/director.h"
#include "stage/engine/engine_context.h"
#include "stage/render/surface_texture.h"
#include "stage/resource/files.h"
#include "stage/resource/picture_header.h"

namespace stage {

namespace {

// The 2x bake of a picture resolved under the root sits at root/2x/<the same path>; a
// picture without one (or outside the root) is drawn from its 1x file.
std::string denserTwin(const std::string& path) {
  const std::string& root = files().root();
  if (root.empty() || path.compare(0, root.size(), root) != 0) return "";
  std::string twin = root;
  if (twin.back() != '/') twin += '/';
  twin += "2x/";
  twin += path.substr(root.back() == '/' ? root.size() : root.size() + 1);
  std::error_code ec;
  return std::filesystem::is_regular_file(twin, ec) ? twin : "";
}

// The picture's pixels as RGBA, shrunk to fit `largest` when they are bigger; null when they
// do not decode to the size the header promised.
SDL_Surface* fittedPixels(const std::string& path, const PictureHeader& header, Size largest) {
  SDL_Surface* decoded = IMG_Load(path.c_str());
  SDL_Surface* rgba = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_FreeSurface(decoded);
  if (!rgba || rgba->w != header.width || rgba->h != header.height) {
    SDL_FreeSurface(rgba);
    return nullptr;
  }
  const float shrink =
      std::min({1.0f, largest.width / static_cast<float>(rgba->w), largest.height / static_cast<float>(rgba->h)});
  if (shrink >= 1) return rgba;
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(rgba->w) * shrink)));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(rgba->h) * shrink)));
  SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (fitted && SDL_SoftStretchLinear(rgba, nullptr, fitted, nullptr) != 0) {
    SDL_FreeSurface(fitted);
    fitted = nullptr;
  }
  SDL_FreeSurface(rgba);
  return fitted;
}

}  // namespace

void TextureCache::pickDensity(float pixelsPerPoint) {
  const int density = pixelsPerPoint > 1.5f ? 2 : 1;
  if (density != density_) textures_.clear();
  density_ = density;
  atOwnSize_ = std::fabs(pixelsPerPoint - static_cast<float>(density)) < 0.01f;
}

std::shared_ptr<Texture> TextureCache::load(const std::string& name, Turn turn) {
  const std::string path = files().resolve(name);
  if (path.empty()) {
    reportError("picture: " + name + ": not found");
    return nullptr;
  }
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  if (const PictureHeader header = readPictureHeader(path); !header.accepted()) {
    reportError("picture: " + name + ": " + header.refusal);
    return nullptr;
  }
  std::shared_ptr<SurfaceTexture> texture;
  if (density_ > 1)
    if (const std::string twin = denserTwin(path); !twin.empty())
      texture = SurfaceTexture::decodeLater(twin, density_, turn);
  if (!texture) texture = SurfaceTexture::decodeLater(path, 1, turn);
  if (!texture) {
    // Pixels that fail on a worker are reported when they are first needed.
    reportError("picture: " + name + ": not readable");
    return nullptr;
  }
  textures_.emplace(path, texture);
  // Uploaded while the scene is made (or as soon as its decode is done), not inside the
  // frame that first shows it.
  Renderer* renderer = director().renderer();
  if (renderer && texture->isDecoded())
    renderer->warm(*texture, atOwnSize_);
  else
    unwarmed_.push_back(texture);
  return texture;
}

std::shared_ptr<Texture> TextureCache::loadOutside(const std::string& name, Size largest) {
  const std::string path = files().resolve(name);
  const PictureHeader header = path.empty() ? PictureHeader{0, 0, "not found"} : readPictureHeader(path);
  if (!header.accepted()) {
    reportError("picture: " + name + ": " + header.refusal);
    return nullptr;
  }
  SDL_Surface* pixels = fittedPixels(path, header, largest);
  if (!pixels) {
    reportError("picture: " + name + ": not readable");
    return nullptr;
  }
  return SurfaceTexture::fromSurface(pixels);
}

void TextureCache::warmDecoded(Renderer& renderer) {
  // A scene's worth of 2x pictures uploaded in one frame would be the very hitch this is
  // for: each frame uploads about a full-HD frame's worth of pixels (a few milliseconds), at
  // least one picture. The darkening half of a fade, where a new scene's pictures arrive,
  // has room for a dozen million.
  constexpr long long kPixelsPerFrame = 2'000'000;
  long long uploaded = 0;
  std::erase_if(unwarmed_, [&](const std::weak_ptr<Texture>& weak) {
    const std::shared_ptr<Texture> texture = weak.lock();
    if (!texture) return true;
    const auto& picture = static_cast<const SurfaceTexture&>(*texture);
    if (uploaded >= kPixelsPerFrame || !picture.isDecoded()) return false;
    renderer.warm(*texture, atOwnSize_);
    if (const SDL_Surface* s = picture.surface()) uploaded += static_cast<long long>(s->w) * s->h;
    return true;
  });
}

void TextureCache::clear() { textures_.clear(); }

TextureCache& textures() { return *engineContext().textures; }

}  // namespace stage
