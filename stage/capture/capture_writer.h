// Where a capture's PNG is written: off the main thread, so the frame that took the picture is
// not held up by the encoding.
#pragma once

#include <functional>

namespace stage {

// Runs `write` away from the frame; it posts its own answer to the main queue.
void writeCaptureInBackground(std::function<void()> write);
// Waits until every write started so far has finished.
void finishCaptureWrites();

}  // namespace stage
