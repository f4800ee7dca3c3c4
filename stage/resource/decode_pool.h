// A few worker threads that decode pictures while the main thread goes on building the
// scene (SDL_image decodes into surfaces on any thread; textures are made on the main one).
#pragma once

#include <functional>
#include <future>

struct SDL_Surface;

namespace stage {

struct DecodedPicture {
  SDL_Surface* surface = nullptr;  // null when the decode failed
  bool opaque = false;             // every pixel fully opaque
};

// Runs `decode` on a worker.
std::shared_future<DecodedPicture> decodeInBackground(std::function<DecodedPicture()> decode);

}  // namespace stage
