// Screen capture: pixels read on the main thread right after drawing, the PNG encoded and
// written safely on a worker, the answer posted back to the main queue.
#include "stage/capture/screen_capture.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "stage/base/diagnostics.h"
#include "stage/capture/capture_writer.h"
#include "stage/capture/png_file.h"
#include "stage/director/director.h"
#include "stage/engine/engine_context.h"
#include "stage/render/renderer.h"
#include "stage/resource/files.h"

namespace stage {

namespace {

using Done = std::function<void(bool ok, const std::string& path)>;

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

Done& captureObserver() { return engineContext().captureObserver; }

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
    writeCaptureInBackground([image, path, done, &queue] {
      std::string why;
      const bool ok = writeCapture(*image, path, &why);
      queue.post([ok, path, why, done] {
        if (!ok) reportError("capture: " + path + " not written (" + why + ")");
        if (done) done(ok, path);
      });
    });
  });
}

void finishPendingCaptures() { finishCaptureWrites(); }

}  // namespace stage
