// Actions change a node over time. An interval action maps a progress t in [0, 1]
// onto its node, so easing curves and sequences can drive it with any t.
#pragma once

#include <memory>

namespace stage {

class Node;

class Action {
 public:
  virtual ~Action() = default;

  // Called when the action starts on its node (again, for each repeat).
  virtual void startWithTarget(Node* target) { target_ = target; }
  // Advances by dt seconds of game time.
  virtual void step(double dt) = 0;
  virtual bool isDone() const = 0;
  virtual void stop() {}
  virtual std::unique_ptr<Action> clone() const = 0;

  Node* target() const { return target_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;
  int tag_ = -1;
};

// An action with a known length; 0 for instant ones.
class FiniteTimeAction : public Action {
 public:
  explicit FiniteTimeAction(double duration) : duration_(duration > 0 ? duration : 0) {}
  double duration() const { return duration_; }

  void startWithTarget(Node* target) override;
  void step(double dt) override;
  bool isDone() const override;
  // Sets the node to progress t (0 = start, 1 = end). Instant actions act when t reaches 1.
  virtual void update(float t) = 0;

 protected:
  double duration_;
  double elapsed_ = 0;
};

// Time comparisons allow for the rounding of 1/30 s steps adding up.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace stage
