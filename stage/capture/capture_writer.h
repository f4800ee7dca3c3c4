// Where a capture's PNG is written: off the main thread, so the frame that took the picture is
// not held up by the encoding.
#pragma once

#include <functional>
#include <memory>

namespace stage {

// Where one engine's captures are written, made with its context; every write started has
// finished when it goes.
class CaptureWriter {
 public:
  CaptureWriter();
  ~CaptureWriter();
  CaptureWriter(const CaptureWriter&) = delete;
  CaptureWriter& operator=(const CaptureWriter&) = delete;

  void start(std::function<void()> write);
  void finishAll();

  // The platform's own workers; only the file that defines them can use them.
  struct Workers;
  Workers& workers() { return *workers_; }

 private:
  std::unique_ptr<Workers> workers_;
};

// Runs `write` away from the frame, on the running engine's writer; it posts its own answer
// to the main queue.
void writeCaptureInBackground(std::function<void()> write);
// Waits until every write started so far has finished.
void finishCaptureWrites();

}  // namespace stage
