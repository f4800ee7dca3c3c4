// The decode workers: a queue and as many threads as leave a core for the main thread.
#include "stage/resource/decode_pool.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "stage/engine/engine_context.h"

namespace stage {

struct DecodePool::Workers {
 public:
  Workers() {
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < std::min(cores - 1, 4u); ++i) threads_.emplace_back([this] { work(); });
  }
  ~Workers() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (auto& w : threads_) w.join();
  }
  std::shared_future<DecodedPicture> add(std::function<DecodedPicture()> decode, Turn turn) {
    std::packaged_task<DecodedPicture()> task(std::move(decode));
    std::shared_future<DecodedPicture> done = task.get_future().share();
    {
      std::lock_guard lock(mutex_);
      if (turn == Turn::Next)
        queue_.push_front(std::move(task));
      else
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
    return done;
  }

  int workerCount() const { return static_cast<int>(threads_.size()); }

 private:
  void work() {
    run();
    // SDL keeps a failed decode's error text in storage of this thread, which it frees only
    // when told: these threads are not SDL's own.
    SDL_TLSCleanup();
  }

  void run() {
    for (;;) {
      std::packaged_task<DecodedPicture()> task;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Queued decodes still run: a texture waiting on one must not wait forever.
        if (queue_.empty()) return;
        task = std::move(queue_.front());
        queue_.pop_front();
      }
      task();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<DecodedPicture()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

DecodePool::DecodePool() : workers_(std::make_unique<Workers>()) {}

DecodePool::~DecodePool() = default;

std::shared_future<DecodedPicture> DecodePool::add(std::function<DecodedPicture()> decode, Turn turn) {
  return workers_->add(std::move(decode), turn);
}

int DecodePool::workerCount() const { return workers_->workerCount(); }

std::shared_future<DecodedPicture> decodeInBackground(std::function<DecodedPicture()> decode, Turn turn) {
  return engineContext().decodes->add(std::move(decode), turn);
}

// A worker does every piece at once.
std::shared_future<DecodedPicture> decodeInPieces(std::function<bool()> piece, std::function<DecodedPicture()> result,
                                                  Turn turn) {
  return decodeInBackground(
      [piece = std::move(piece), result = std::move(result)] {
        while (piece()) {
        }
        return result();
      },
      turn);
}

// Workers decode a file whole.
std::shared_future<DecodedPicture> decodeFileInBackground(const std::string& /*path*/, int /*width*/, int /*height*/,
                                                          std::function<DecodedPicture()> whole, Turn turn) {
  return decodeInBackground(std::move(whole), turn);
}

int decodeWorkerCount() { return engineContext().decodes->workerCount(); }

}  // namespace stage
