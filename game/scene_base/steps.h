// Timed sequences written as a list of steps (waits, callbacks and actions run in order), the
// way every scene writes its intros, finishing moments and reactions.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "stage/action/actions.h"
#include "stage/action/composite.h"

namespace tutu {

using Steps = std::vector<stage::FiniteActionPtr>;

inline void call(Steps& steps, std::function<void()> fn) { steps.push_back(stage::CallFunc::create(std::move(fn))); }
inline void wait(Steps& steps, double seconds) { steps.push_back(stage::DelayTime::create(seconds)); }
inline std::unique_ptr<stage::Sequence> sequence(Steps steps) {
  return std::make_unique<stage::Sequence>(std::move(steps));
}

}  // namespace tutu
