// Screen capture: pixels read on the main thread right after drawing, the PNG encoded and
// written safely on a worker, the answer posted back to the main queue.
#include "stage/capture/screen_capture.h"

#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "stage/base/diagnostics.h"
#include "stage/capture/png_file.h"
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

// A picture the disk did not take whole is a failure, told with its reason.
bool writeCapture(const Image& image, const std::string& path, std::string* why) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return writePng(image, path, why);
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
      std::string why;
      const bool ok = writeCapture(*image, path, &why);
      queue.post([ok, path, why, done] {
        if (!ok) reportError("capture: " + path + " not written (" + why + ")");
        if (done) done(ok, path);
      });
    });
  });
}

void finishPendingCaptures() { workers().joinAll(); }

}  // namespace stage
