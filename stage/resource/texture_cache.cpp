// The picture cache, keyed by the path a name resolves to.
#include "stage/resource/texture_cache.h"

#include "stage/base/diagnostics.h"
#include "stage/render/surface_texture.h"
#include "stage/resource/files.h"

namespace stage {

std::shared_ptr<Texture> TextureCache::load(const std::string& name) {
  const std::string path = files().resolve(name);
  if (path.empty()) {
    reportError("picture: " + name + ": not found");
    return nullptr;
  }
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  std::shared_ptr<Texture> texture = SurfaceTexture::fromFile(path);
  if (!texture) {
    reportError("picture: " + name + ": not readable");
    return nullptr;
  }
  textures_.emplace(path, texture);
  return texture;
}

void TextureCache::clear() { textures_.clear(); }

TextureCache& textures() {
  static TextureCache cache;
  return cache;
}

}  // namespace stage
