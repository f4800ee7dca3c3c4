// Uploading pictures to one renderer and letting their textures go after them.
#include "stage/render/texture_store.h"

#include <SDL.h>

#include "stage/render/surface_texture.h"

namespace stage {

SDL_Texture* TextureStore::find(const SurfaceTexture& picture) {
  if (auto it = entries_.find(picture.id()); it != entries_.end()) return it->second.texture;
  SDL_Surface* pixels = picture.surface();
  SDL_Texture* texture = pixels ? SDL_CreateTextureFromSurface(renderer_, pixels) : nullptr;
  if (texture) entries_.emplace(picture.id(), Entry{texture, picture.weak_from_this()});
  return texture;
}

void TextureStore::endFrame() {
  std::erase_if(entries_, [](const auto& item) {
    if (!item.second.picture.expired()) return false;
    SDL_DestroyTexture(item.second.texture);
    return true;
  });
}

void TextureStore::clear() {
  for (auto& [id, entry] : entries_) SDL_DestroyTexture(entry.texture);
  entries_.clear();
}

}  // namespace stage
