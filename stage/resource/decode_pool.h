// A few worker threads that decode pictures while the main thread goes on building the
// scene (SDL_image decodes into surfaces on any thread; textures are made on the main one).
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

struct SDL_Surface;

namespace stage {

struct DecodedPicture {
  SDL_Surface* surface = nullptr;  // null when the decode failed
  bool opaque = false;             // every pixel fully opaque
};

// Where a job joins the queue: in the order asked (a scene's pictures, some of them shown only
// later), or before every job not yet started (something about to be drawn).
enum class Turn { InOrder, Next };

// The workers one engine decodes on, made with its context. When it goes, the decodes already
// queued still run (a picture waiting on one must not wait forever) and the workers are joined.
class DecodePool {
 public:
  DecodePool();
  ~DecodePool();
  DecodePool(const DecodePool&) = delete;
  DecodePool& operator=(const DecodePool&) = delete;

  std::shared_future<DecodedPicture> add(std::function<DecodedPicture()> decode, Turn turn);
  // At least one, at most four, a core left for the main thread.
  int workerCount() const;

  // The platform's own queue and workers; only the file that defines them can use them.
  struct Workers;
  Workers& workers() { return *workers_; }

 private:
  std::unique_ptr<Workers> workers_;
};

// Runs `decode` on a worker of the running engine's pool.
std::shared_future<DecodedPicture> decodeInBackground(std::function<DecodedPicture()> decode,
                                                      Turn turn = Turn::InOrder);
// The picture file at `path` (its header promised `width` x `height` pixels) decoded for the
// running engine: `whole` decodes it in one go, as a worker does; where there are no workers
// the platform may read the file a few rows at a time between frames instead.
std::shared_future<DecodedPicture> decodeFileInBackground(const std::string& path, int width, int height,
                                                          std::function<DecodedPicture()> whole,
                                                          Turn turn = Turn::InOrder);
// Work done a piece at a time for the running engine: `piece` does the next piece and says
// whether any remain, `result` is asked once after the last. A worker does it all in one go;
// where there are no workers the pieces are spread over the time between frames.
std::shared_future<DecodedPicture> decodeInPieces(std::function<bool()> piece, std::function<DecodedPicture()> result,
                                                  Turn turn = Turn::InOrder);
// How many workers the running engine's pool has.
int decodeWorkerCount();

}  // namespace stage
