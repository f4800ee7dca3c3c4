// The progress bookkeeping shared by every finite action.
#include "stage/action/action.h"

#include <algorithm>

namespace stage {

// Clearing the elapsed time lets the same action run again from its start.
void FiniteTimeAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
}

void FiniteTimeAction::step(double dt) {
  elapsed_ += dt;
  // The same test as isDone(), so the step that finishes the action passes exactly 1.
  const double t =
      duration_ <= 0 || elapsed_ >= duration_ - kTimeEpsilon ? 1.0 : std::clamp(elapsed_ / duration_, 0.0, 1.0);
  update(static_cast<float>(t));
}

bool FiniteTimeAction::isDone() const { return duration_ <= 0 || elapsed_ >= duration_ - kTimeEpsilon; }

}  // namespace stage
