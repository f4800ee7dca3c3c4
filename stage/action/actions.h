// The concrete actions: moves, scales, rotations, fades, waits, and instant ones.
#pragma once

#include <functional>
#include <memory>

#include "stage/action/action.h"
#include "stage/base/geometry.h"

namespace stage {

// Shared shape of "change a property from its value at start towards a goal".
template <class Self>
class IntervalAction : public FiniteTimeAction {
 public:
  using FiniteTimeAction::FiniteTimeAction;
  // Copies through the concrete type, so Self must be the class that derives from
  // IntervalAction<Self>, or the cast is invalid. Start values are copied too, but the next
  // startWithTarget overwrites them.
  std::unique_ptr<Action> clone() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }
};

// Goes in a straight line from wherever the node stands at start. Each update writes a whole
// position, so a change made to it by other code in between is overwritten.
class MoveTo : public IntervalAction<MoveTo> {
 public:
  MoveTo(double d, Vec2 goal) : IntervalAction(d), goal_(goal) {}
  static std::unique_ptr<MoveTo> create(double d, Vec2 goal) { return std::make_unique<MoveTo>(d, goal); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 goal_, start_;
};

// The offset counts from the position at start, which is read again on every start. Repeated three
// times, a delta of (10, 0) therefore ends 30 to the right.
class MoveBy : public IntervalAction<MoveBy> {
 public:
  MoveBy(double d, Vec2 delta) : IntervalAction(d), delta_(delta) {}
  static std::unique_ptr<MoveBy> create(double d, Vec2 delta) { return std::make_unique<MoveBy>(d, delta); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 delta_, start_;
};

class ScaleTo : public IntervalAction<ScaleTo> {
 public:
  ScaleTo(double d, float sx, float sy) : IntervalAction(d), goalX_(sx), goalY_(sy) {}
  static std::unique_ptr<ScaleTo> create(double d, float s) { return std::make_unique<ScaleTo>(d, s, s); }
  static std::unique_ptr<ScaleTo> create(double d, float sx, float sy) { return std::make_unique<ScaleTo>(d, sx, sy); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float goalX_, goalY_, startX_ = 1, startY_ = 1;
};

// Multiplies the scale at start by the factors.
class ScaleBy : public IntervalAction<ScaleBy> {
 public:
  // A factor of 1 leaves its axis at the start scale, and 0 shrinks it to nothing by the end.
  ScaleBy(double d, float fx, float fy) : IntervalAction(d), factorX_(fx), factorY_(fy) {}
  static std::unique_ptr<ScaleBy> create(double d, float f) { return std::make_unique<ScaleBy>(d, f, f); }
  static std::unique_ptr<ScaleBy> create(double d, float fx, float fy) { return std::make_unique<ScaleBy>(d, fx, fy); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float factorX_, factorY_, startX_ = 1, startY_ = 1;
};

// The angle is not wrapped here, so a delta of 720 runs through two full turns and a negative one
// turns the other way.
class RotateBy : public IntervalAction<RotateBy> {
 public:
  RotateBy(double d, float degrees) : IntervalAction(d), delta_(degrees) {}
  static std::unique_ptr<RotateBy> create(double d, float degrees) { return std::make_unique<RotateBy>(d, degrees); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float delta_, start_ = 0;
};

class RotateTo : public IntervalAction<RotateTo> {
 public:
  RotateTo(double d, float degrees) : IntervalAction(d), goal_(degrees) {}
  static std::unique_ptr<RotateTo> create(double d, float degrees) { return std::make_unique<RotateTo>(d, degrees); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float goal_, start_ = 0;
};

class FadeTo : public IntervalAction<FadeTo> {
 public:
  // The goal is stored as given, with no clamping at this level.
  FadeTo(double d, int opacity) : IntervalAction(d), goal_(opacity) {}
  static std::unique_ptr<FadeTo> create(double d, int opacity) { return std::make_unique<FadeTo>(d, opacity); }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  int goal_, start_ = 255;
};

// Fades from the opacity the node has at start, without setting it to 0 first, so a node already
// at 255 shows no change.
struct FadeIn {
  static std::unique_ptr<FadeTo> create(double d) { return FadeTo::create(d, 255); }
};
// Ends at opacity 0 but leaves the visible flag alone, unlike Hide.
struct FadeOut {
  static std::unique_ptr<FadeTo> create(double d) { return FadeTo::create(d, 0); }
};

// Only the duration matters: as a member of a Sequence it pushes back the start of the members
// after it.
class DelayTime : public IntervalAction<DelayTime> {
 public:
  using IntervalAction::IntervalAction;
  static std::unique_ptr<DelayTime> create(double d) { return std::make_unique<DelayTime>(d); }
  void update(float) override {}
};

// An action that acts once, when its moment comes.
class InstantAction : public FiniteTimeAction {
 public:
  // With a duration of 0, Sequence and Spawn hand it progress 1 at its first update, so it fires
  // as soon as its turn comes.
  InstantAction() : FiniteTimeAction(0) {}
  void startWithTarget(Node* target) override {
    FiniteTimeAction::startWithTarget(target);
    // Armed again on every start, so that inside a Repeat it acts once in each round.
    fired_ = false;
  }
  void update(float t) override {
    if (t >= 1 && !fired_) {
      // Set before perform, because a callback may lead back into update, which must not fire a
      // second time. Nothing in this method touches the object once perform has returned.
      fired_ = true;
      perform();
    }
  }

 protected:
  virtual void perform() = 0;

 private:
  bool fired_ = false;
};

class Show : public InstantAction {
 public:
  static std::unique_ptr<Show> create() { return std::make_unique<Show>(); }
  // There are no settings to carry over, so a new object serves as the copy.
  std::unique_ptr<Action> clone() const override { return create(); }

 protected:
  void perform() override;
};

class Hide : public InstantAction {
 public:
  static std::unique_ptr<Hide> create() { return std::make_unique<Hide>(); }
  std::unique_ptr<Action> clone() const override { return create(); }

 protected:
  void perform() override;
};

class Place : public InstantAction {
 public:
  explicit Place(Vec2 p) : where_(p) {}
  static std::unique_ptr<Place> create(Vec2 p) { return std::make_unique<Place>(p); }
  // Passes on the position only; the copy begins unfired even if this one has already acted.
  std::unique_ptr<Action> clone() const override { return create(where_); }

 protected:
  void perform() override;

 private:
  Vec2 where_;
};

class CallFunc : public InstantAction {
 public:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  static std::unique_ptr<CallFunc> create(std::function<void()> fn) {
    return std::make_unique<CallFunc>(std::move(fn));
  }
  // Copies the function object. Whatever it captures by pointer or reference is then shared by all
  // clones and must outlive them.
  std::unique_ptr<Action> clone() const override { return create(fn_); }

 protected:
  void perform() override {
    // Calling an empty std::function would throw, so an action without a function does nothing.
    if (fn_) fn_();
  }

 private:
  std::function<void()> fn_;
};

}  // namespace stage
