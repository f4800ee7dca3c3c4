// The decode queue and the capture writer for a single thread. A decode is a deferred task:
// it runs when the frame asks for its picture (the future's get()), or earlier, when the time
// left between frames reaches it. A picture about to be drawn goes before those for later.
#include "app/web/idle_work.h"

#include <SDL.h>

#include <deque>
#include <functional>
#include <future>

#include "stage/capture/capture_writer.h"
#include "stage/resource/decode_pool.h"

namespace tutu::app::web {

namespace {

struct Queues {
  std::deque<std::shared_future<stage::DecodedPicture>> decodes;
  std::deque<std::function<void()>> writes;
};

Queues& queues() {
  static Queues q;
  return q;
}

// One piece of work; false when there was none.
bool runOne() {
  Queues& q = queues();
  if (!q.decodes.empty()) {
    // A deferred future runs its decode on the first wait; one already run returns at once.
    std::shared_future<stage::DecodedPicture> next = std::move(q.decodes.front());
    q.decodes.pop_front();
    next.wait();
    return true;
  }
  if (!q.writes.empty()) {
    std::function<void()> write = std::move(q.writes.front());
    q.writes.pop_front();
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

bool hasIdleWork() { return !queues().decodes.empty() || !queues().writes.empty(); }

}  // namespace tutu::app::web

namespace stage {

std::shared_future<DecodedPicture> decodeInBackground(std::function<DecodedPicture()> decode, Turn turn) {
  std::shared_future<DecodedPicture> done = std::async(std::launch::deferred, std::move(decode)).share();
  auto& decodes = tutu::app::web::queues().decodes;
  if (turn == Turn::Next)
    decodes.push_front(done);
  else
    decodes.push_back(done);
  return done;
}

// The one thread decodes.
int decodeWorkerCount() { return 1; }

void writeCaptureInBackground(std::function<void()> write) {
  tutu::app::web::queues().writes.push_back(std::move(write));
}

void finishCaptureWrites() {
  auto& writes = tutu::app::web::queues().writes;
  while (!writes.empty()) {
    std::function<void()> write = std::move(writes.front());
    writes.pop_front();
    write();
  }
}

}  // namespace stage
