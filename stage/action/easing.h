// Easing curves: map a progress t in [0, 1] to an eased progress (0 -> 0, 1 -> 1).
#pragma once

#include <optional>
#include <string_view>

namespace stage {

enum class Easing {
  Linear,
  CubicIn,
  CubicOut,
  CubicInOut,
  SineInOut,
  ExponentialInOut,
  BounceInOut,
  Step,  // holds 0 until t reaches 1
};

float ease(Easing curve, float t);
// The names the layout files use ("linear", "cubicIn", ...).
std::optional<Easing> easingByName(std::string_view name);

}  // namespace stage
