// The theater's asset names, with its numbered families spelt out.
#include "game/activities/theater/theater_assets.h"

#include <string>

#include "game/activities/theater/dance_plan.h"
#include "game/activities/theater/stage_decor.h"

namespace tutu {

namespace {
// Builds the theater's list of asset names once and serves it as C strings. Fixed names come
// first, then design pictures, poses and clap frames, whose numbers follow the same tables and
// constants the scene uses.
std::vector<std::string> spelledOut() {
  using namespace theater_assets;
  std::vector<std::string> names = {layout,     girl,        curtains,          categoryBar, babyGirl, burst,  music,
                                    danceMusic, buttonSound, decorationApplied, wow,         yay,      loveIt, giggles,
                                    kiss,       cheer};
  // Both side curtains share a prefix, so "curtains/1.png" to "curtains/6.png" are listed twice.
  for (const theater::DecorKind& kind : theater::kDecorKinds)
    for (const theater::Dressing& d : kind.dressings)
      if (d.node)
        for (int k = 1; k <= theater::kDesignCount; ++k) names.push_back(theater::designPicture(d, k));
  for (int pose = 0; pose < theater::kPoseCount; ++pose) names.push_back(posePictures + std::to_string(pose) + ".png");
  for (int frame = 0; frame < clapFrameCount; ++frame) names.push_back(clapFrames + std::to_string(frame) + ".png");
  return names;
}
}  // namespace

const std::vector<const char*>& theaterAssetNames() {
  static const std::vector<std::string> names = spelledOut();
  // These pointers lead into the strings of names, so that vector has to be filled first and stay
  // unchanged.
  static const std::vector<const char*> views = [] {
    std::vector<const char*> v;
    v.reserve(names.size());
    for (const std::string& name : names) v.push_back(name.c_str());
    return v;
  }();
  return views;
}

}  // namespace tutu
