// Capture writes on threads of their own: finished ones are joined when the next write
// starts, the rest at shutdown or when asked.
#include "stage/capture/capture_writer.h"

#include <SDL.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "stage/engine/engine_context.h"

namespace stage {

struct CaptureWriter::Workers {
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
  void start(std::function<bool()> piece) {
    std::lock_guard lock(mutex);
    std::erase_if(list, [](Worker& w) {
      if (!w.finished->load()) return false;
      w.thread.join();
      return true;
    });
    auto finished = std::make_shared<std::atomic<bool>>(false);
    list.push_back({std::thread([piece = std::move(piece), finished] {
                      while (piece()) {
                      }
                      SDL_TLSCleanup();  // SDL keeps error text per thread; ours ends here
                      finished->store(true);
                    }),
                    finished});
  }
};

CaptureWriter::CaptureWriter() : workers_(std::make_unique<Workers>()) {}

CaptureWriter::~CaptureWriter() = default;

void CaptureWriter::start(std::function<bool()> piece) { workers_->start(std::move(piece)); }

void CaptureWriter::finishAll() { workers_->joinAll(); }

void writeCaptureInPieces(std::function<bool()> piece) { engineContext().captures->start(std::move(piece)); }

void finishCaptureWrites() { engineContext().captures->finishAll(); }

}  // namespace stage
