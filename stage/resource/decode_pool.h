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

// Where a job joins the queue: in the order asked (a scene's pictures, some of them shown only
// later), or before every job not yet started (something about to be drawn).
enum class Turn { InOrder, Next };

// Runs `decode` on a worker.
std::shared_future<DecodedPicture> decodeInBackground(std::function<DecodedPicture()> decode,
                                                      Turn turn = Turn::InOrder);
// How many workers there are: at least one, at most four, a core left for the main thread.
int decodeWorkerCount();

}  // namespace stage
