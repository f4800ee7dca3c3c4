// A layout's timeline run on a node: plays named frame ranges once or looped, or holds one
// frame. It touches its nodes only while playing, so changes made by hand survive a pause.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/action/action.h"
#include "stage/layout/timeline_data.h"

namespace stage {

class Timeline : public Action {
 public:
  // A fresh timeline for the file's tracks (the file is read once and shared); null when
  // the file is missing, broken or has no timeline.
  static std::unique_ptr<Timeline> load(const std::string& name);
  explicit Timeline(std::shared_ptr<const TimelineData> data);

  // From the first frame of the range; an unknown name changes nothing.
  void play(const std::string& animation, bool loop);
  // Shows the frame once and stops playing.
  void gotoFrameAndPause(int frame);
  bool isPlaying() const { return playing_; }
  int currentFrame() const;
  double frameRate() const { return data_->frameRate; }
  bool hasAnimation(const std::string& name) const { return data_->animation(name) != nullptr; }
  // Called when a play reaches the last frame of its range (each round, when looping).
  void setLastFrameCallback(std::function<void()> callback) { lastFrame_ = std::move(callback); }

  void startWithTarget(Node* target) override;
  void step(double dt) override;
  bool isDone() const override { return false; }  // lives as long as its node
  std::unique_ptr<Action> clone() const override;

 private:
  void show(double frame);
  void reachedLastFrame();

  std::shared_ptr<const TimelineData> data_;
  // Each track's node, found once and kept while the tree is unchanged.
  std::vector<Node*> trackNodes_;
  std::uint64_t trackNodesVersion_ = 0;
  const Node* trackNodesTarget_ = nullptr;
  std::function<void()> lastFrame_;
  int start_ = 0, end_ = 0;
  double played_ = 0;  // frames since the range started
  double frame_ = 0;
  bool playing_ = false;
  bool loop_ = false;
  bool roundEnded_ = false;   // this round of a loop has passed its last frame
  bool showPending_ = false;  // asked before it had a node
};

// Forgets every parsed timeline file (a new run may have another asset root).
void clearTimelineCache();

}  // namespace stage
