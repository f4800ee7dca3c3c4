// The easing curves.
#include "stage/action/easing.h"

#include <array>
#include <cmath>
#include <utility>

namespace stage {

namespace {

// Maps a progress to an eased one. ease settles both ends first, so the formulas see only values
// strictly between 0 and 1, and the in-out curves join two halves at 0.5. bounceOut is built from
// four parabola pieces, and BounceInOut mirrors it for its first half. easingByName matches the
// exact spelling in kNames and returns nothing for other names.
float bounceOut(float t) {
  constexpr float k = 7.5625f;
  if (t < 1 / 2.75f) return k * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return k * t * t + 0.984375f;
}

constexpr std::array<std::pair<std::string_view, Easing>, 8> kNames = {{
    {"linear", Easing::Linear},
    {"cubicIn", Easing::CubicIn},
    {"cubicOut", Easing::CubicOut},
    {"cubicInOut", Easing::CubicInOut},
    {"sineInOut", Easing::SineInOut},
    {"exponentialInOut", Easing::ExponentialInOut},
    {"bounceInOut", Easing::BounceInOut},
    {"step", Easing::Step},
}};

}  // namespace

float ease(Easing curve, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (curve) {
    case Easing::Linear:
      return t;
    case Easing::CubicIn:
      return t * t * t;
    case Easing::CubicOut: {
      const float u = t - 1;
      // u runs from -1 to 0, so t = 0.5 gives -0.125 + 1 = 0.875.
      return u * u * u + 1;
    }
    case Easing::CubicInOut: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Easing::SineInOut:
      return -0.5f * (std::cos(3.14159265358979f * t) - 1);
    case Easing::ExponentialInOut:
      if (t < 0.5f) return 0.5f * std::pow(2.0f, 10 * (2 * t - 1));
      return 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
    case Easing::BounceInOut:
      // At t = 0.25, bounceOut(0.5) is about 0.766, so the result is about 0.117.
      if (t < 0.5f) return (1 - bounceOut(1 - 2 * t)) * 0.5f;
      return bounceOut(2 * t - 1) * 0.5f + 0.5f;
    case Easing::Step:
      // t at or above 1 has already returned 1, which makes the jump.
      return 0;
  }
  return t;
}

std::optional<Easing> easingByName(std::string_view name) {
  for (const auto& [n, e] : kNames)
    if (n == name) return e;
  return std::nullopt;
}

}  // namespace stage
