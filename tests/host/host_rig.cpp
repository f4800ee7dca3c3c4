// The host rig's set-up and stepping.
#include "tests/host/host_rig.h"

#include <cmath>
#include <cstdlib>

#include "stage/director/director.h"
#include "stage/resource/files.h"

namespace tutu::testing {

HostRig::HostRig(host::HostOptions options, host::HostHooks hooks) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tutu-host-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so it needs a buffer it may change.
  folder = mkdtemp(pattern.data());
  writable = folder / "writable";
  pictures = folder / "pictures";
  stage::files().setWritablePath(writable.string());
  stage::setBridge(std::make_unique<stage::Bridge>(stage::director().mainQueue()));
  stage::bridge().setReplyHandler([this](const std::string& name, const stage::Bridge::Params& params) {
    replies.push_back({name, params});
  });
  // Only an empty choice is filled in, so a test's own folder stands and the others save under the
  // temp folder.
  if (options.picturesFolder.empty()) options.picturesFolder = pictures.string();
  host = std::make_unique<host::DesktopHost>(std::move(options), std::move(hooks));
  host->attach();
}

HostRig::~HostRig() {
  // The host goes while its bridge still stands; the new bridge then drops the reply handler,
  // which holds this rig's pointer.
  host.reset();
  stage::setBridge(std::make_unique<stage::Bridge>(stage::director().mainQueue()));
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void HostRig::send(const std::string& name, const stage::Bridge::Params& params) { stage::bridge().send(name, params); }

void HostRig::frame(int count) {
  for (int i = 0; i < count; ++i) {
    host->update(StageDriver::kFrame);
    driver.step();
  }
}

// Rounds up to whole frames. The small subtraction absorbs floating-point error: a quotient of
// 48.0000000001 gives 48 frames, not 49.
void HostRig::runFor(double seconds) { frame(static_cast<int>(std::ceil(seconds / StageDriver::kFrame - 1e-6))); }

bool HostRig::tap(stage::Vec2 pixel) {
  const bool began = host->touch(0, pixel);
  frame();
  const bool ended = host->touch(2, pixel);
  frame();
  return began && ended;
}

}  // namespace tutu::testing
