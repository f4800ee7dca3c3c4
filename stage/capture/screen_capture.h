// Saves the next drawn frame as a PNG in the writable folder.
#pragma once

#include <functional>
#include <string>

namespace stage {

// Captures the next drawn frame at the frame's pixel size and writes it (on a worker) to
// files().writablePath() + fileName. `done` comes exactly once, on the main thread; it
// says false when there is no renderer, the name is not a plain file name, or the write fails.
void captureScreen(const std::string& fileName, std::function<void(bool ok, const std::string& path)> done);

// Told of every capture's completion, on the main thread (the headless trace uses it).
void setCaptureObserver(std::function<void(bool ok, const std::string& path)> observer);

// Waits for every capture still being written (before the director goes away).
void finishPendingCaptures();

}  // namespace stage
