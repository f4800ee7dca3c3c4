// Where a capture's PNG is written: off the main thread, so the frame that took the picture is
// not held up by the encoding. A write comes in pieces (a band of rows each, then the file), so
// a platform without threads can spread it over the time between frames.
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

  // Runs `piece` again until it says nothing remains (false).
  void start(std::function<bool()> piece);
  void finishAll();

  // The platform's own workers; only the file that defines them can use them.
  struct Workers;
  Workers& workers() { return *workers_; }

 private:
  std::unique_ptr<Workers> workers_;
};

// Runs a write away from the frame, on the running engine's writer, `piece` after `piece`
// until it says it is done (false); the write posts its own answer to the main queue.
void writeCaptureInPieces(std::function<bool()> piece);
// Waits until every write started so far has finished.
void finishCaptureWrites();

}  // namespace stage
