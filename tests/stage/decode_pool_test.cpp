// The decode workers' queue: a picture about to be drawn goes before those loaded for later.
#include "stage/resource/decode_pool.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace {

using stage::DecodedPicture;
using stage::decodeInBackground;
using stage::Turn;

// A door each blocking job waits at, opened one at a time, and the order jobs ran in.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  int waiting = 0;
  int opened = 0;
  std::vector<std::string> ran;

  DecodedPicture wait(int mine) {
    std::unique_lock lock(mutex);
    ++waiting;
    changed.notify_all();
    changed.wait(lock, [&] { return opened >= mine; });
    return {};
  }
  DecodedPicture note(const std::string& name) {
    std::lock_guard lock(mutex);
    ran.push_back(name);
    return {};
  }
  void open(int upTo) {
    std::lock_guard lock(mutex);
    opened = upTo;
    changed.notify_all();
  }
};

// Every worker is held by a job of its own; then one at a time is let go, so a single worker
// takes the queue in its order: the order the jobs run in does not depend on the machine.
TEST(DecodePool, AJobForNowRunsBeforeJobsQueuedForLater) {
  Gate gate;
  const int workers = stage::decodeWorkerCount();
  ASSERT_GE(workers, 1);
  std::vector<std::shared_future<DecodedPicture>> jobs;
  for (int w = 1; w <= workers; ++w) jobs.push_back(decodeInBackground([&gate, w] { return gate.wait(w); }));
  {
    std::unique_lock lock(gate.mutex);
    gate.changed.wait(lock, [&] { return gate.waiting == workers; });
  }
  jobs.push_back(decodeInBackground([&] { return gate.note("scene picture"); }));
  jobs.push_back(decodeInBackground([&] { return gate.note("picture shown later"); }));
  jobs.push_back(decodeInBackground([&] { return gate.note("next frame"); }, Turn::Next));
  gate.open(1);  // one worker free, the others still held
  jobs.back().wait();
  for (std::size_t j = static_cast<std::size_t>(workers); j < jobs.size(); ++j) jobs[j].wait();
  gate.open(workers);
  for (const auto& job : jobs) job.wait();
  EXPECT_EQ(gate.ran, (std::vector<std::string>{"next frame", "scene picture", "picture shown later"}));
}

}  // namespace
