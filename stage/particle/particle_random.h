// The particles' own random numbers: small, fast and the same on every machine for a seed.
#pragma once

#include <cstdint>

namespace stage {

class ParticleRandom {
 public:
  explicit ParticleRandom(std::uint64_t seed = 0) : state_(seed) {}

  std::uint64_t next() {
    // splitmix64: every seed gives a full-period, well-mixed stream.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [-1, 1): a value plus variance * spread() covers value ± variance.
  float spread() { return static_cast<float>(next() >> 40) / static_cast<float>(1u << 23) - 1.0f; }

 private:
  std::uint64_t state_;
};

}  // namespace stage
