// A renderer's textures (or, for our own blending, premultiplied pixels), one per picture,
// keyed by the picture's id. A picture knows nothing
// of renderers: however many there are (a window, a headless frame, a bench's second one),
// each keeps its own textures and frees them on the main thread, at a frame's end, once their
// pictures are gone, whichever thread let the last of a picture go.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace stage {

class SurfaceTexture;

class TextureStore {
 public:
  // How pictures are uploaded: with the colour premultiplied by alpha and filtered linearly,
  // as a video card draws them scaled and turned; or not uploaded at all but kept in memory
  // as premultiplied ARGB8888, which the software renderer blends from itself.
  enum class Upload { PremultipliedLinear, PremultipliedPixels };
  TextureStore(SDL_Renderer* renderer, Upload upload) : renderer_(renderer), upload_(upload) {}
  ~TextureStore() { clear(); }
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // The picture's texture, or its pixels, made on first use; null when they cannot be made
  // (they are tried again at the next use) or the store keeps the other kind.
  SDL_Texture* find(const SurfaceTexture& picture);
  const SDL_Surface* pixels(const SurfaceTexture& picture);
  // The picture's texture is made: its next draw uploads nothing.
  bool holds(std::uint64_t pictureId) const { return entries_.count(pictureId) != 0; }
  // Frees the textures of pictures that are gone.
  void endFrame();
  // Frees every texture (before the renderer goes, which would free them itself).
  void clear();

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
    std::weak_ptr<const SurfaceTexture> picture;
  };
  const Entry* entryOf(const SurfaceTexture& picture);
  SDL_Texture* make(const SDL_Surface& premultiplied) const;
  static void release(Entry& entry);

  SDL_Renderer* renderer_;
  Upload upload_;
  std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace stage
