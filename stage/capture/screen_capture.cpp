// Screen capture: pixels read on the main thread right after drawing, the PNG written on a
// worker, the answer posted back to the main queue.
#include "stage/capture/screen_capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "stage/director/director.h"
#include "stage/render/renderer.h"
#include "stage/resource/files.h"

namespace stage {

namespace {

using Done = std::function<void(bool ok, const std::string& path)>;

// Writer threads: finished ones are joined when the next capture starts, the rest at
// shutdown or when asked.
struct Workers {
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  std::mutex mutex;
  std::vector<Worker> list;
  ~Workers() { joinAll(); }
  void joinAll() {
    std::vector<Worker> running;
    {
      std::lock_guard lock(mutex);
      running.swap(list);
    }
    for (auto& w : running) w.thread.join();
  }
  void start(std::function<void()> job) {
    std::lock_guard lock(mutex);
    std::erase_if(list, [](Worker& w) {
      if (!w.finished->load()) return false;
      w.thread.join();
      return true;
    });
    auto finished = std::make_shared<std::atomic<bool>>(false);
    list.push_back({std::thread([job = std::move(job), finished] {
                      job();
                      SDL_TLSCleanup();  // SDL keeps error text per thread; ours ends here
                      finished->store(true);
                    }),
                    finished});
  }
};

Workers& workers() {
  static Workers w;
  return w;
}

// Only a plain file name: a name from outside must not reach other folders.
bool isPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

bool writePng(const Image& image, const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  // Written beside the target and renamed over it, so no one sees half a picture.
  const std::string partial = path + ".part";
  const bool ok = IMG_SavePNG(surface, partial.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok) {
    std::filesystem::remove(partial, ec);
    return false;
  }
  std::filesystem::rename(partial, path, ec);
  return !ec;
}

Done& captureObserver() {
  static Done observer;
  return observer;
}

}  // namespace

void setCaptureObserver(Done observer) { captureObserver() = std::move(observer); }

void captureScreen(const std::string& fileName, Done callerDone) {
  // The observer hears each completion just before the caller does.
  Done done = [callerDone = std::move(callerDone)](bool ok, const std::string& path) {
    if (captureObserver()) captureObserver()(ok, path);
    if (callerDone) callerDone(ok, path);
  };
  Director& d = director();
  const std::string path = files().writablePath() + fileName;
  auto fail = [&d, path, done] {
    d.mainQueue().post([path, done] {
      if (done) done(false, path);
    });
  };
  if (!d.renderer() || !isPlainFileName(fileName)) return fail();
  d.onNextFrameDrawn([&d, path, done](Renderer& renderer) {
    auto image = std::make_shared<Image>();
    if (!renderer.readPixels(*image)) {
      d.mainQueue().post([path, done] {
        if (done) done(false, path);
      });
      return;
    }
    MainQueue& queue = d.mainQueue();
    workers().start([image, path, done, &queue] {
      const bool ok = writePng(*image, path);
      queue.post([ok, path, done] {
        if (done) done(ok, path);
      });
    });
  });
}

void finishPendingCaptures() { workers().joinAll(); }

}  // namespace stage
