// A picture may be let go on any thread, but its textures are freed on the main thread only,
// by the renderer that made them, at a frame's end (SDL's renderers are not thread-safe).
#include <SDL.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "stage/render/sdl_renderer.h"
#include "stage/render/surface_texture.h"
#include "stage/resource/decode_pool.h"

namespace {

std::shared_ptr<stage::SurfaceTexture> tile() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 80, 120, 255));
  return stage::SurfaceTexture::fromSurface(s);
}

// One frame drawing the picture over [0, size) x [0, size), or nothing.
void frame(stage::SdlRenderer& r, const stage::Texture* picture, float size) {
  r.beginFrame({20, 20, 30, 255});
  if (picture) {
    const stage::Color white{255, 255, 255, 255};
    const stage::Vertex quad[4] = {
        {0, 0, white, 0, 0}, {size, 0, white, 1, 0}, {size, size, white, 1, 1}, {0, size, white, 0, 1}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    r.drawTriangles(picture, quad, 4, indices, 6, stage::Blend::Alpha);
  }
  r.endFrame();
}

// Holds every decode worker in a job of its own until let go.
class Workers {
 public:
  void hold() {
    for (int w = 0; w < count_; ++w) held_.push_back(stage::decodeInBackground([this] { return wait(); }));
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return holding_ == count_; });
  }
  // Lets them go, then has every worker meet in a job queued behind all others: once all
  // are there, each has finished what it took before, every job queued ahead included.
  void releaseAndDrain() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
    std::vector<std::shared_future<stage::DecodedPicture>> meeting;
    for (int w = 0; w < count_; ++w) meeting.push_back(stage::decodeInBackground([this] { return meet(); }));
    for (const auto& job : meeting) job.wait();
    for (const auto& job : held_) job.wait();
  }

 private:
  stage::DecodedPicture wait() {
    std::unique_lock lock(mutex_);
    ++holding_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return open_; });
    return {};
  }
  stage::DecodedPicture meet() {
    std::unique_lock lock(mutex_);
    ++met_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return met_ == count_; });
    return {};
  }

  const int count_ = stage::decodeWorkerCount();
  std::mutex mutex_;
  std::condition_variable changed_;
  int holding_ = 0, met_ = 0;
  bool open_ = false;
  std::vector<std::shared_future<stage::DecodedPicture>> held_;
};

TEST(TextureRelease, APictureLetGoOnAnotherThreadKeepsItsTextureUntilTheMainThreadsFrameEnd) {
  auto renderer = stage::SdlRenderer::createSoftware(120, 120);
  ASSERT_TRUE(renderer);
  auto picture = tile();
  const std::uint64_t id = picture->id();
  frame(*renderer, picture.get(), 40);  // drawn at its own size: from its own texture
  frame(*renderer, picture.get(), 40);
  ASSERT_TRUE(renderer->holdsTextureOf(id));
  std::thread([p = std::move(picture)]() mutable { p.reset(); }).join();
  EXPECT_TRUE(renderer->holdsTextureOf(id)) << "freed by the thread that let the picture go";
  frame(*renderer, nullptr, 0);
  EXPECT_FALSE(renderer->holdsTextureOf(id)) << "kept after its picture went";
}

// A scaled copy is made on a worker from the picture's pixels; dropped meanwhile by every
// node, the picture goes only once its copy is taken in, on the main thread.
TEST(TextureRelease, APictureDroppedWhileItsCopyIsMadeGoesOnTheMainThread) {
  auto renderer = stage::SdlRenderer::createSoftware(120, 120);
  ASSERT_TRUE(renderer);
  auto picture = tile();
  const std::uint64_t id = picture->id();
  std::weak_ptr<stage::SurfaceTexture> seen = picture;
  frame(*renderer, picture.get(), 40);
  Workers workers;
  workers.hold();
  // Drawn at another size in a second frame: its copy is asked of a worker.
  frame(*renderer, picture.get(), 80);
  frame(*renderer, picture.get(), 80);
  picture.reset();
  workers.releaseAndDrain();
  EXPECT_FALSE(seen.expired()) << "the worker that made the copy let the picture go";
  frame(*renderer, nullptr, 0);
  frame(*renderer, nullptr, 0);
  EXPECT_TRUE(seen.expired()) << "kept after its copy was taken";
  EXPECT_FALSE(renderer->holdsTextureOf(id));
}

}  // namespace
