// Screen capture: pixels read on the main thread right after drawing, the PNG encoded and
// written safely by the capture writer (a worker, or the time between frames), the answer
// posted back to the main queue.
#include "stage/capture/screen_capture.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "stage/base/diagnostics.h"
#include "stage/capture/capture_writer.h"
#include "stage/capture/png_rows_writer.h"
#include "stage/director/director.h"
#include "stage/engine/engine_context.h"
#include "stage/render/renderer.h"
#include "stage/resource/files.h"
#include "stage/resource/safe_file.h"

namespace stage {

namespace {

using Done = std::function<void(bool ok, const std::string& path)>;

// Only a plain file name: a name from outside must not reach other folders.
bool isPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// One capture's write, a piece at a time: a band of rows encoded each piece, then the file put
// on the disk the safe way (a picture the disk did not take whole is a failure, told with its
// reason, and never a short file under its name) and the answer posted to the main queue.
class CaptureWrite {
 public:
  // Rows a piece: about a millisecond and a half of a full-HD photo in a browser.
  static constexpr int kRowsAPiece = 16;

  CaptureWrite(std::shared_ptr<Image> image, std::string path, Done done, MainQueue& queue)
      : image_(std::move(image)), path_(std::move(path)), done_(std::move(done)), queue_(queue) {}

  // False once the write is over and answered.
  bool piece() {
    if (!png_) {
      png_ = PngRowsWriter::start(*image_, &why_);
      if (!png_) return answer(false);
    }
    if (png_->encode(kRowsAPiece)) return true;
    const std::optional<std::string> bytes = png_->finish(&why_);
    if (!bytes) return answer(false);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    return answer(writeFileSafely(path_, *bytes, &why_));
  }

 private:
  bool answer(bool ok) {
    queue_.post([ok, path = path_, why = why_, done = done_] {
      if (!ok) reportError("capture: " + path + " not written (" + why + ")");
      if (done) done(ok, path);
    });
    return false;
  }

  std::shared_ptr<Image> image_;
  std::string path_;
  Done done_;
  MainQueue& queue_;
  std::unique_ptr<PngRowsWriter> png_;
  std::string why_;
};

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
    auto write = std::make_shared<CaptureWrite>(image, path, done, d.mainQueue());
    writeCaptureInPieces([write] { return write->piece(); });
  });
}

void finishPendingCaptures() { finishCaptureWrites(); }

}  // namespace stage
