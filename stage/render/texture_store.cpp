// Uploading pictures to one renderer (or premultiplying them for our own blending) and letting
// them go after their pictures.
#include "stage/render/texture_store.h"

#include <SDL.h>

#include "stage/render/surface_texture.h"

namespace stage {

const TextureStore::Entry* TextureStore::entryOf(const SurfaceTexture& picture) {
  if (auto it = entries_.find(picture.id()); it != entries_.end()) return &it->second;
  const SDL_Surface* decoded = picture.surface();
  // Premultiplied, a filtered sample mixes colours by how much of each is there (straight
  // alpha would darken every edge with the colour of the transparent pixels beside it), and
  // a blend needs one multiplication a pixel fewer.
  SDL_Surface* premultiplied = decoded ? premultipliedCopyOf(*decoded) : nullptr;
  if (!premultiplied) return nullptr;
  Entry entry{nullptr, premultiplied, picture.weak_from_this()};
  if (upload_ == Upload::PremultipliedLinear) {
    // Kept for the upload only, not beside the texture.
    entry.texture = make(*premultiplied);
    SDL_FreeSurface(premultiplied);
    entry.pixels = nullptr;
    if (!entry.texture) return nullptr;
  }
  return &entries_.emplace(picture.id(), entry).first->second;
}

SDL_Texture* TextureStore::find(const SurfaceTexture& picture) {
  const Entry* entry = entryOf(picture);
  return entry ? entry->texture : nullptr;
}

const SDL_Surface* TextureStore::pixels(const SurfaceTexture& picture) {
  const Entry* entry = entryOf(picture);
  return entry ? entry->pixels : nullptr;
}

SDL_Texture* TextureStore::make(const SDL_Surface& premultiplied) const {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           premultiplied.w, premultiplied.h);
  if (!texture) return nullptr;
  if (SDL_UpdateTexture(texture, nullptr, premultiplied.pixels, premultiplied.pitch) != 0 ||
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

void TextureStore::release(Entry& entry) {
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  SDL_FreeSurface(entry.pixels);
  entry = {};
}

void TextureStore::endFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.picture.expired()) {
      ++it;
      continue;
    }
    release(it->second);
    it = entries_.erase(it);
  }
}

void TextureStore::clear() {
  for (auto& item : entries_) release(item.second);
  entries_.clear();
}

}  // namespace stage
