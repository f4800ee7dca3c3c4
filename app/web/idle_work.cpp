// The decode queue and the capture writer for a single thread. A decode is a deferred task:
// it runs when the frame asks for its picture (the future's get()), or earlier, when the time
// left between frames reaches it. A picture about to be drawn goes before those for later.
#include "app/web/idle_work.h"

#include <SDL.h>

#include <deque>
#include <functional>
#include <future>
#include <memory>

#include "stage/capture/capture_writer.h"
#include "stage/engine/engine_context.h"
#include "stage/resource/decode_pool.h"

namespace stage {

// The one thread: decodes wait in a queue until the frame asks for their picture or the time
// between frames reaches them.
struct DecodePool::Workers {
  std::deque<std::shared_future<DecodedPicture>> queue;
};

DecodePool::DecodePool() : workers_(std::make_unique<Workers>()) {}

DecodePool::~DecodePool() = default;

std::shared_future<DecodedPicture> DecodePool::add(std::function<DecodedPicture()> decode, Turn turn) {
  std::shared_future<DecodedPicture> done = std::async(std::launch::deferred, std::move(decode)).share();
  if (turn == Turn::Next)
    workers_->queue.push_front(done);
  else
    workers_->queue.push_back(done);
  return done;
}

// The one thread decodes.
int DecodePool::workerCount() const { return 1; }

std::shared_future<DecodedPicture> decodeInBackground(std::function<DecodedPicture()> decode, Turn turn) {
  return engineContext().decodes->add(std::move(decode), turn);
}

int decodeWorkerCount() { return engineContext().decodes->workerCount(); }

// Writes wait their turn in the time between frames, or all at once when asked.
struct CaptureWriter::Workers {
  std::deque<std::function<void()>> queue;
};

CaptureWriter::CaptureWriter() : workers_(std::make_unique<Workers>()) {}

CaptureWriter::~CaptureWriter() { finishAll(); }

void CaptureWriter::start(std::function<void()> write) { workers_->queue.push_back(std::move(write)); }

void CaptureWriter::finishAll() {
  auto& writes = workers_->queue;
  while (!writes.empty()) {
    std::function<void()> write = std::move(writes.front());
    writes.pop_front();
    write();
  }
}

void writeCaptureInBackground(std::function<void()> write) { engineContext().captures->start(std::move(write)); }

void finishCaptureWrites() { engineContext().captures->finishAll(); }

}  // namespace stage

namespace tutu::app::web {

namespace {

auto& decodes() { return stage::engineContext().decodes->workers().queue; }
auto& writes() { return stage::engineContext().captures->workers().queue; }

// One piece of work; false when there was none.
bool runOne() {
  if (!decodes().empty()) {
    // A deferred future runs its decode on the first wait; one already run returns at once.
    std::shared_future<stage::DecodedPicture> next = std::move(decodes().front());
    decodes().pop_front();
    next.wait();
    return true;
  }
  if (!writes().empty()) {
    std::function<void()> write = std::move(writes().front());
    writes().pop_front();
    write();
    return true;
  }
  return false;
}

}  // namespace

void runIdleWork(double seconds) {
  const Uint64 perSecond = SDL_GetPerformanceFrequency();
  const Uint64 end = SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * static_cast<double>(perSecond));
  while (runOne() && SDL_GetPerformanceCounter() < end) {
  }
}

bool hasIdleWork() { return !decodes().empty() || !writes().empty(); }

}  // namespace tutu::app::web
