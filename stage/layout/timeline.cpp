// Playing a timeline: frame = start + elapsed * frame rate, sampled onto the tracked nodes.
#include "stage/layout/timeline.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "stage/base/diagnostics.h"
#include "stage/engine/engine_context.h"
#include "stage/layout/parsed_files.h"
#include "stage/node/node.h"
#include "stage/node/sprite.h"
#include "stage/resource/files.h"

namespace stage {

namespace {

// Steps of 1/30 s at 60 frames a second should land on whole frames despite rounding.
double snapped(double frame) {
  const double whole = std::round(frame);
  return std::fabs(frame - whole) < 1e-6 ? whole : frame;
}

void applySample(Node& node, TrackProperty property, const TrackSample& s) {
  switch (property) {
    case TrackProperty::Position:
      node.setPosition(s.x, s.y);
      break;
    case TrackProperty::Scale:
      node.setScale(s.x, s.y);
      break;
    case TrackProperty::Rotation:
      node.setRotation(s.x);
      break;
    case TrackProperty::Opacity:
      node.setOpacity(static_cast<int>(std::lround(std::fmin(std::fmax(s.x, 0.0f), 255.0f))));
      break;
    case TrackProperty::Visible:
      node.setVisible(s.x != 0);
      break;
    case TrackProperty::Picture:
      // Only on a change: the sprite keeps its texture between frames.
      if (auto* sprite = dynamic_cast<Sprite*>(&node); sprite && s.picture && sprite->picture() != *s.picture)
        sprite->setPicture(*s.picture);
      break;
    case TrackProperty::Z:
      node.setLocalZOrder(static_cast<int>(s.x));
      break;
  }
}

// Parsed files by resolved path; a file without a timeline is remembered as null.
std::unordered_map<std::string, std::shared_ptr<const TimelineData>>& parsedFiles() {
  return engineContext().timelines;
}

}  // namespace

void clearTimelineCache() { parsedFiles().clear(); }

std::unique_ptr<Timeline> Timeline::load(const std::string& name) {
  const std::string path = files().resolve(name);
  if (path.empty()) {
    std::fprintf(stderr, "timeline: %s: not found\n", name.c_str());
    return nullptr;
  }
  auto& cache = parsedFiles();
  auto cached = cache.find(path);
  if (cached == cache.end()) {
    std::string parseError;
    const layout::SharedJson json = layout::parsedFile(path, parseError);
    layout::ReadError error;
    if (!json) error.set(name, parseError);
    auto data = json ? readTimeline(json.get(), name, error) : nullptr;
    if (error.failed()) {
      reportError("timeline: " + error.message);
      return nullptr;
    }
    cached = cache.emplace(path, std::move(data)).first;
  }
  if (!cached->second) return nullptr;
  return std::make_unique<Timeline>(cached->second);
}

Timeline::Timeline(std::shared_ptr<const TimelineData> data) : data_(std::move(data)) {}

void Timeline::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  if (showPending_) show(frame_);
}

void Timeline::play(const std::string& animation, bool loop) {
  const TimelineAnimation* range = data_->animation(animation);
  if (!range) {
    std::fprintf(stderr, "timeline: no animation \"%s\"\n", animation.c_str());
    return;
  }
  start_ = range->start;
  end_ = range->end;
  loop_ = loop;
  played_ = 0;
  roundEnded_ = false;
  playing_ = true;
  show(start_);
}

void Timeline::gotoFrameAndPause(int frame) {
  playing_ = false;
  show(frame);
}

int Timeline::currentFrame() const { return static_cast<int>(std::floor(frame_ + 1e-6)); }

void Timeline::step(double dt) {
  if (!playing_ || !target_) return;
  played_ = snapped(played_ + dt * data_->frameRate);
  const int length = end_ - start_;
  if (!loop_) {
    if (played_ >= length) {
      playing_ = false;
      show(end_);
      reachedLastFrame();
      return;
    }
    show(start_ + played_);
    return;
  }
  // A loop shows every frame of the range for one frame's time, then starts over.
  const double round = static_cast<double>(length) + 1;  // a range may end at the largest int
  bool reached = false;
  if (played_ >= round) {
    reached = !roundEnded_;  // the step jumped over the last frame
    played_ = snapped(std::fmod(played_, round));
    roundEnded_ = false;
  }
  if (!roundEnded_ && played_ >= length) reached = roundEnded_ = true;
  show(start_ + played_);
  if (reached) reachedLastFrame();  // last: the callback may play something else
}

void Timeline::reachedLastFrame() {
  if (!lastFrame_) return;
  auto callback = lastFrame_;  // it may replace itself, or play something else
  callback();
}

void Timeline::show(double frame) {
  frame_ = frame;
  showPending_ = !target_;
  if (!target_) return;
  // Looked up again whenever the tree changed, so a tracked node that was removed or
  // replaced is never reached through a stale pointer; otherwise once, not every frame.
  if (trackNodesTarget_ != target_ || trackNodesVersion_ != Node::treeVersion() ||
      trackNodes_.size() != data_->tracks.size()) {
    trackNodes_.clear();
    for (const TimelineTrack& track : data_->tracks)
      trackNodes_.push_back(track.path.empty() ? target_ : target_->findByPath(track.path));
    trackNodesTarget_ = target_;
    trackNodesVersion_ = Node::treeVersion();
  }
  for (std::size_t i = 0; i < data_->tracks.size(); ++i) {
    const TimelineTrack& track = data_->tracks[i];
    if (Node* node = trackNodes_[i]) applySample(*node, track.property, sampleTrack(track, frame));
  }
}

std::unique_ptr<Action> Timeline::clone() const { return std::make_unique<Timeline>(data_); }

}  // namespace stage
