// Any bytes as a layout file's timeline, played the way a scene plays one: every animation
// from its first frame, looped and once, stepped at the frame rate and by one long stall,
// then held at its first and last frames, on the tree the same file builds. A timeline read
// without an error is whole: a positive rate, ranges that run forwards, keys in frame order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/common/scratch_folder.h"
#include "stage/director/director.h"
#include "stage/layout/json_fields.h"
#include "stage/layout/layout_reader.h"
#include "stage/layout/timeline.h"
#include "stage/layout/timeline_data.h"
#include "stage/resource/files.h"

namespace {

// A scene plays a handful; more adds time, not paths.
constexpr std::size_t kMostAnimationsPlayed = 8;

void checkWhole(const stage::TimelineData& data) {
  if (!(data.frameRate > 0)) std::abort();
  for (const auto& range : data.animations)
    if (range.end < range.start) std::abort();
  for (const auto& track : data.tracks) {
    if (track.keys.empty()) std::abort();
    for (std::size_t i = 1; i < track.keys.size(); ++i)
      if (track.keys[i].frame < track.keys[i - 1].frame) std::abort();
  }
}

void playThrough(stage::Timeline& timeline, const stage::TimelineAnimation& range, bool loop) {
  timeline.play(range.name, loop);
  for (int frame = 0; frame < 4; ++frame) timeline.step(1.0 / 30);
  timeline.step(3600);  // the game was away for an hour
  timeline.gotoFrameAndPause(range.start);
  timeline.gotoFrameAndPause(range.end);
  (void)timeline.currentFrame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder("timeline");
  static const bool ready = [] {
    stage::Director::reset();
    stage::files().setRoot(folder.path().string());
    stage::files().clearSearchFolders();
    return true;
  }();
  (void)ready;

  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string parseError;
  stage::layout::JsonPtr json = stage::layout::parseJson(text, parseError);
  if (!json) return 0;
  stage::layout::ReadError error;
  std::shared_ptr<const stage::TimelineData> timeline = stage::readTimeline(json.get(), "fuzz.csb", error);
  if (error.failed() && timeline) std::abort();  // broken yet handed out
  if (!timeline) return 0;
  checkWhole(*timeline);

  // The tracks name nodes of the tree the same file builds.
  folder.write("fuzz.csb", data, size);
  std::unique_ptr<stage::Node> target = stage::loadLayout("fuzz.csb");
  if (!target) target = std::make_unique<stage::Node>();
  stage::Timeline player(timeline);
  player.startWithTarget(target.get());
  for (std::size_t i = 0; i < timeline->animations.size() && i < kMostAnimationsPlayed; ++i) {
    playThrough(player, timeline->animations[i], true);
    playThrough(player, timeline->animations[i], false);
  }
  return 0;
}
