// Actions made of actions: one after another, side by side, repeated, eased.
#pragma once

#include <memory>
#include <vector>

#include "stage/action/action.h"
#include "stage/action/easing.h"

namespace stage {

using FiniteActionPtr = std::unique_ptr<FiniteTimeAction>;

template <class... A>
std::vector<FiniteActionPtr> actionList(std::unique_ptr<A>... actions) {
  std::vector<FiniteActionPtr> list;
  (list.emplace_back(std::move(actions)), ...);
  return list;
}

// Runs its members one after another. Driven by any t (eased, even going back), each
// member is started once when its slot is first reached.
class Sequence : public FiniteTimeAction {
 public:
  explicit Sequence(std::vector<FiniteActionPtr> members);
  template <class... A>
  static std::unique_ptr<Sequence> create(std::unique_ptr<A>... members) {
    return std::make_unique<Sequence>(actionList(std::move(members)...));
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  std::unique_ptr<Action> clone() const override;

 private:
  enum class State { Waiting, Running, Finished };
  std::vector<FiniteActionPtr> members_;
  std::vector<double> starts_;
  std::vector<State> states_;
  bool halted_ = false;  // stopped from inside one of its own members
};

// Runs its members at the same time; lasts as long as the longest.
class Spawn : public FiniteTimeAction {
 public:
  explicit Spawn(std::vector<FiniteActionPtr> members);
  template <class... A>
  static std::unique_ptr<Spawn> create(std::unique_ptr<A>... members) {
    return std::make_unique<Spawn>(actionList(std::move(members)...));
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  std::unique_ptr<Action> clone() const override;

 private:
  std::vector<FiniteActionPtr> members_;
  std::vector<bool> finished_;
};

class Repeat : public FiniteTimeAction {
 public:
  Repeat(FiniteActionPtr inner, unsigned times);
  static std::unique_ptr<Repeat> create(FiniteActionPtr inner, unsigned times) {
    return std::make_unique<Repeat>(std::move(inner), times);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  std::unique_ptr<Action> clone() const override;

 private:
  FiniteActionPtr inner_;
  unsigned times_;
  unsigned done_ = 0;
};

class RepeatForever : public Action {
 public:
  explicit RepeatForever(FiniteActionPtr inner) : inner_(std::move(inner)) {}
  static std::unique_ptr<RepeatForever> create(FiniteActionPtr inner) {
    return std::make_unique<RepeatForever>(std::move(inner));
  }
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  bool isDone() const override { return false; }
  void stop() override { inner_->stop(); }
  std::unique_ptr<Action> clone() const override;

 private:
  FiniteActionPtr inner_;
  double cycleTime_ = 0;
};

// Plays the inner action along an easing curve.
class Ease : public FiniteTimeAction {
 public:
  Ease(Easing curve, FiniteActionPtr inner);
  static std::unique_ptr<Ease> create(Easing curve, FiniteActionPtr inner) {
    return std::make_unique<Ease>(curve, std::move(inner));
  }
  void startWithTarget(Node* target) override;
  void update(float t) override { inner_->update(ease(curve_, t)); }
  void stop() override { inner_->stop(); }
  std::unique_ptr<Action> clone() const override;

 private:
  Easing curve_;
  FiniteActionPtr inner_;
};

// The curves the game names, as wrappers.
struct EaseBounceInOut {
  static std::unique_ptr<Ease> create(FiniteActionPtr a) { return Ease::create(Easing::BounceInOut, std::move(a)); }
};
struct EaseExponentialInOut {
  static std::unique_ptr<Ease> create(FiniteActionPtr a) {
    return Ease::create(Easing::ExponentialInOut, std::move(a));
  }
};
struct EaseCubicIn {
  static std::unique_ptr<Ease> create(FiniteActionPtr a) { return Ease::create(Easing::CubicIn, std::move(a)); }
};
struct EaseCubicOut {
  static std::unique_ptr<Ease> create(FiniteActionPtr a) { return Ease::create(Easing::CubicOut, std::move(a)); }
};
struct EaseCubicInOut {
  static std::unique_ptr<Ease> create(FiniteActionPtr a) { return Ease::create(Easing::CubicInOut, std::move(a)); }
};

}  // namespace stage
