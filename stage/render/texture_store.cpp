// Uploading pictures to one renderer and letting their textures go after them.
#include "stage/render/texture_store.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "stage/render/surface_texture.h"

namespace stage {

SDL_Texture* TextureStore::find(const SurfaceTexture& picture) {
  if (auto it = entries_.find(picture.id()); it != entries_.end()) return it->second.texture;
  SDL_Texture* texture = make(picture);
  if (texture) entries_.emplace(picture.id(), Entry{texture, picture.weak_from_this()});
  return texture;
}

SDL_Texture* TextureStore::make(const SurfaceTexture& picture) const {
  SDL_Surface* pixels = picture.surface();
  if (!pixels) return nullptr;
  if (upload_ == Upload::AsDecoded) return SDL_CreateTextureFromSurface(renderer_, pixels);
  // Premultiplied, a filtered sample mixes colours by how much of each is there: straight
  // alpha would darken every edge with the colour of the transparent pixels beside it. The
  // premultiplied pixels are made for the upload only, not kept beside the picture's own.
  const int pitch = pixels->w * 4;
  std::vector<std::uint8_t> premultiplied(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(pixels->h));
  // SDL premultiplies ARGB8888 only: converted first, then premultiplied in place.
  if (SDL_ConvertPixels(pixels->w, pixels->h, pixels->format->format, pixels->pixels, pixels->pitch,
                        SDL_PIXELFORMAT_ARGB8888, premultiplied.data(), pitch) != 0 ||
      SDL_PremultiplyAlpha(pixels->w, pixels->h, SDL_PIXELFORMAT_ARGB8888, premultiplied.data(), pitch,
                           SDL_PIXELFORMAT_ARGB8888, premultiplied.data(), pitch) != 0)
    return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h);
  if (!texture) return nullptr;
  if (SDL_UpdateTexture(texture, nullptr, premultiplied.data(), pitch) != 0 ||
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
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
