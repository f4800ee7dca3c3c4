// The emitter settings of a particle file: every number by key, read from its property list.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace stage {

// Colours run red, green, blue, alpha in a row, so a channel is an offset from the red key.
enum class ParticleKey : std::size_t {
  MaxParticles,
  Duration,
  EmissionRate,
  Lifespan,
  LifespanVariance,
  Speed,
  SpeedVariance,
  Angle,
  AngleVariance,
  GravityX,
  GravityY,
  SourceVarianceX,
  SourceVarianceY,
  StartSize,
  StartSizeVariance,
  FinishSize,
  FinishSizeVariance,
  RotationStart,
  RotationStartVariance,
  RotationEnd,
  RotationEndVariance,
  StartRed,
  StartGreen,
  StartBlue,
  StartAlpha,
  StartRedVariance,
  StartGreenVariance,
  StartBlueVariance,
  StartAlphaVariance,
  FinishRed,
  FinishGreen,
  FinishBlue,
  FinishAlpha,
  FinishRedVariance,
  FinishGreenVariance,
  FinishBlueVariance,
  FinishAlphaVariance,
  BlendAdditive,
  Count
};

inline constexpr std::size_t kParticleKeyCount = static_cast<std::size_t>(ParticleKey::Count);
// More than any effect needs; guards the preallocation against a broken file.
inline constexpr int kMostParticles = 10000;
inline constexpr float kMostParticleSize = 4096;

struct ParticleConfig {
  ParticleConfig();

  float operator[](ParticleKey key) const { return values[static_cast<std::size_t>(key)]; }
  float& operator[](ParticleKey key) { return values[static_cast<std::size_t>(key)]; }
  // Channel 0..3 (red..alpha) of a colour group that starts at `red`.
  float channel(ParticleKey red, int c) const {
    return values[static_cast<std::size_t>(red) + static_cast<std::size_t>(c)];
  }
  bool endless() const { return (*this)[ParticleKey::Duration] < 0; }
  int maxParticles() const { return static_cast<int>((*this)[ParticleKey::MaxParticles]); }
  // The file's rate, or as many as keep maxParticles alive.
  float emissionRate() const;

  std::array<float, kParticleKeyCount> values{};
  std::array<bool, kParticleKeyCount> given{};
  std::string textureFileName;

  // The property list's text; nothing (and `error` says why) when it is not a usable emitter.
  static std::optional<ParticleConfig> parse(std::string_view xml, std::string& error);
};

}  // namespace stage
