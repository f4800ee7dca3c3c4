// Looking up a scene's nodes and keeping its timelines.
#include "game/scene_base/layout_rig.h"

#include <algorithm>

#include "stage/base/diagnostics.h"
#include "stage/layout/timeline.h"
#include "stage/node/node.h"

namespace tutu {

namespace {
// The one layout timeline a node runs carries this tag.
constexpr int kTimelineTag = 0x7171;
}  // namespace

stage::Timeline* TimelineRef::get() const {
  if (!node_) return nullptr;
  // The tag finds the timeline already running, so repeated calls share one and keep its position
  // instead of stacking new ones on the node.
  if (auto* running = dynamic_cast<stage::Timeline*>(node_->getActionByTag(kTimelineTag))) return running;
  auto fresh = stage::Timeline::load(file_);
  if (!fresh) return nullptr;
  // The node takes over the timeline here; the returned pointer is good for immediate use, not for
  // keeping.
  stage::Action* action = node_->runAction(std::move(fresh));
  action->setTag(kTimelineTag);
  return static_cast<stage::Timeline*>(action);
}

void TimelineRef::play(const std::string& animation, bool loop) const {
  if (stage::Timeline* t = get()) t->play(animation, loop);
}

void TimelineRef::gotoFrameAndPause(int frame) const {
  if (stage::Timeline* t = get()) t->gotoFrameAndPause(frame);
}

bool TimelineRef::isPlaying() const {
  // Even this query attaches a timeline when none is running.
  stage::Timeline* t = get();
  return t && t->isPlaying();
}

int TimelineRef::currentFrame() const {
  stage::Timeline* t = get();
  return t ? t->currentFrame() : 0;
}

stage::Node* LayoutRig::need(stage::Node* parent, std::string_view name) {
  stage::Node* found = nullptr;
  if (parent) {
    // A direct child wins over a deeper node of the same name. The path search comes last, and
    // only for names such as "panel/next".
    found = parent->getChildByName(name);
    if (!found) found = parent->findDescendant(name);
    if (!found && name.find('/') != std::string_view::npos) found = parent->findByPath(name);
  }
  if (!found) noteMissing(name);
  return found;
}

TimelineRef LayoutRig::timeline(stage::Node* node, const std::string& file) {
  if (!node) return {};
  // Loaded only as a check, so that a missing timeline is noted during set-up; get() loads the one
  // that runs.
  if (!stage::Timeline::load(file)) {
    noteMissing(file);
    return {};
  }
  timelines_.emplace_back(node, file);
  // The caller gets a copy, which stays valid when the vector grows.
  return timelines_.back();
}

void LayoutRig::attachTimelines() const {
  for (const TimelineRef& t : timelines_) t.get();
}

void LayoutRig::noteMissing(std::string_view what) {
  // The typed need() notes a name the plain one has already noted, so duplicates are dropped here.
  if (std::find(missing_.begin(), missing_.end(), what) == missing_.end()) missing_.emplace_back(what);
}

bool LayoutRig::complete() const {
  if (missing_.empty()) return true;
  std::string line = owner_ + ": the layout lacks";
  // For owner "hub" lacking a and b the line reads: hub: the layout lacks "a", "b".
  for (std::size_t i = 0; i < missing_.size(); ++i) line += (i ? ", \"" : " \"") + missing_[i] + "\"";
  stage::reportError(line);
  return false;
}

}  // namespace tutu
