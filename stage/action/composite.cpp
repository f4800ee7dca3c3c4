// Sequences, spawns, repeats and eased actions.
#include "stage/action/composite.h"

#include <algorithm>

namespace stage {

namespace {

// Composite actions drive their inner actions by giving each a progress of its own. Sequence,
// Spawn and Repeat first turn t into seconds of their whole duration, RepeatForever adds up frame
// times instead, and Ease bends t through a curve. Sequence, Spawn and Repeat also track what has
// finished, so their own stop passes over members already stopped. Clones copy the inner actions
// and settings, while progress is set anew on start.
double totalOf(const std::vector<FiniteActionPtr>& members) {
  double sum = 0;
  for (const auto& m : members) sum += m->duration();
  return sum;
}

double longestOf(const std::vector<FiniteActionPtr>& members) {
  double longest = 0;
  for (const auto& m : members) longest = std::max(longest, m->duration());
  return longest;
}

std::vector<FiniteActionPtr> cloneAll(const std::vector<FiniteActionPtr>& members) {
  std::vector<FiniteActionPtr> copies;
  copies.reserve(members.size());
  // clone returns a plain Action pointer, so ownership is released and wrapped again. The cast
  // relies on the clone of a finite action being finite itself.
  for (const auto& m : members) copies.emplace_back(static_cast<FiniteTimeAction*>(m->clone().release()));
  return copies;
}

FiniteActionPtr cloneOne(const FiniteActionPtr& a) {
  return FiniteActionPtr(static_cast<FiniteTimeAction*>(a->clone().release()));
}

// Progress of a member that spans [begin, begin + length] at time `now` of its parent.
float localProgress(double now, double begin, double length) {
  // A zero length counts as complete, which also avoids dividing by zero. The epsilon lets a time
  // that rounding left just short of the end count as arrived.
  if (length <= 0 || now >= begin + length - kTimeEpsilon) return 1;
  // A member spanning 1 s to 3 s is at 0.5 when now is 2; times before its begin give 0.
  return static_cast<float>(std::max(0.0, (now - begin) / length));
}

}  // namespace

// ---- Sequence ----

Sequence::Sequence(std::vector<FiniteActionPtr> members)
    : FiniteTimeAction(totalOf(members)), members_(std::move(members)) {
  double at = 0;
  for (const auto& m : members_) {
    // Durations 1, 0.5 and 2 give starts 0, 1 and 1.5.
    starts_.push_back(at);
    at += m->duration();
  }
  states_.assign(members_.size(), State::Waiting);
}

void Sequence::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  std::fill(states_.begin(), states_.end(), State::Waiting);
  halted_ = false;
}

void Sequence::update(float t) {
  // At the end the stored duration is used as it is, so rounding in the product cannot leave the
  // last member unfinished.
  const double now = t >= 1 ? duration_ : t * duration_;
  for (std::size_t i = 0; i < members_.size(); ++i) {
    FiniteTimeAction& m = *members_[i];
    if (states_[i] == State::Waiting) {
      // Starts never decrease with non-negative durations, so no later member is due either.
      if (now < starts_[i] - kTimeEpsilon) break;
      m.startWithTarget(target_);
      states_[i] = State::Running;
    }
    const float local = localProgress(now, starts_[i], m.duration());
    // When t goes back, a finished member has local below 1 and is updated again without a new
    // start, keeping its original start values.
    if (states_[i] == State::Finished && local >= 1) continue;
    m.update(local);
    // The member may have stopped this sequence from a callback. stop has then dealt with the
    // running member, and the later ones must not start.
    if (halted_) return;
    if (local < 1) {
      states_[i] = State::Running;
      break;
    }
    m.stop();
    states_[i] = State::Finished;
  }
}

void Sequence::stop() {
  halted_ = true;
  for (std::size_t i = 0; i < members_.size(); ++i)
    if (states_[i] == State::Running) members_[i]->stop();
}

std::unique_ptr<Action> Sequence::clone() const { return std::make_unique<Sequence>(cloneAll(members_)); }

// ---- Spawn ----

Spawn::Spawn(std::vector<FiniteActionPtr> members)
    : FiniteTimeAction(longestOf(members)), members_(std::move(members)) {
  finished_.assign(members_.size(), false);
}

void Spawn::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  // All members start before any is updated, so each reads the target as it was before the others
  // changed it.
  for (auto& m : members_) m->startWithTarget(target);
  std::fill(finished_.begin(), finished_.end(), false);
}

void Spawn::update(float t) {
  const double now = t >= 1 ? duration_ : t * duration_;
  for (std::size_t i = 0; i < members_.size(); ++i) {
    // With members of 1 s and 2 s, t = 0.5 means now = 1: the first is complete and gets stopped,
    // the second is at 0.5.
    const float local = localProgress(now, 0, members_[i]->duration());
    if (finished_[i] && local >= 1) continue;
    members_[i]->update(local);
    finished_[i] = local >= 1;
    if (finished_[i]) members_[i]->stop();
  }
}

void Spawn::stop() {
  for (std::size_t i = 0; i < members_.size(); ++i)
    if (!finished_[i]) members_[i]->stop();
}

std::unique_ptr<Action> Spawn::clone() const { return std::make_unique<Spawn>(cloneAll(members_)); }

// ---- Repeat ----

Repeat::Repeat(FiniteActionPtr inner, unsigned times)
    : FiniteTimeAction(inner->duration() * times), inner_(std::move(inner)), times_(times) {}

void Repeat::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = 0;
  inner_->startWithTarget(target);
}

void Repeat::update(float t) {
  const double cycle = inner_->duration();
  const double now = t >= 1 ? duration_ : t * duration_;
  // One large step may cover several rounds, and each is still completed, stopped and restarted.
  // With a cycle of 0.5 and 4 times, t = 0.6 means now = 1.2: two rounds end here and the third
  // goes on at 0.4.
  while (done_ < times_ && now >= (done_ + 1) * cycle - kTimeEpsilon) {
    inner_->update(1);
    inner_->stop();
    ++done_;
    if (done_ < times_) inner_->startWithTarget(target_);
    if (cycle <= 0 && t < 1) break;  // instant members repeat once per call until the end
  }
  if (done_ < times_ && cycle > 0) inner_->update(static_cast<float>((now - done_ * cycle) / cycle));
}

void Repeat::stop() {
  // After the last round the inner action has already been stopped and was not started again.
  if (done_ < times_) inner_->stop();
}

std::unique_ptr<Action> Repeat::clone() const { return std::make_unique<Repeat>(cloneOne(inner_), times_); }

// ---- RepeatForever ----

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  cycleTime_ = 0;
  inner_->startWithTarget(target);
}

void RepeatForever::step(double dt) {
  const double cycle = inner_->duration();
  if (cycle <= 0) {  // an instant cycle runs once a frame rather than forever at once
    inner_->update(1);
    inner_->stop();
    inner_->startWithTarget(target_);
    return;
  }
  cycleTime_ += dt;
  // The time left over is carried into the next round: a cycle of 1 and a dt of 2.5 complete two
  // rounds and go on at 0.5.
  while (cycleTime_ >= cycle - kTimeEpsilon) {
    inner_->update(1);
    inner_->stop();
    inner_->startWithTarget(target_);
    // The epsilon can end a round slightly early, and the clamp keeps the remainder from going
    // negative.
    cycleTime_ = std::max(0.0, cycleTime_ - cycle);
  }
  inner_->update(static_cast<float>(cycleTime_ / cycle));
}

std::unique_ptr<Action> RepeatForever::clone() const { return std::make_unique<RepeatForever>(cloneOne(inner_)); }

// ---- Ease ----

Ease::Ease(Easing curve, FiniteActionPtr inner)
    : FiniteTimeAction(inner->duration()), curve_(curve), inner_(std::move(inner)) {}

void Ease::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  inner_->startWithTarget(target);
}

std::unique_ptr<Action> Ease::clone() const { return std::make_unique<Ease>(curve_, cloneOne(inner_)); }

}  // namespace stage
