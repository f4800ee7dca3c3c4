// A particle emitter node: sparkles, bursts and glows from a particle file, simulated at the
// director's step while the node runs and drawn as one batch of textured quads.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "stage/node/node.h"
#include "stage/particle/particle_config.h"
#include "stage/particle/particle_random.h"
#include "stage/render/renderer.h"

namespace stage {

class ParticleSystem : public Node {
 public:
  // Free: particles stay where they were born in the parent's space, so a moving emitter
  // leaves a trail. Relative: they move with the emitter.
  enum class PositionType { Free, Relative };

  // Emitting at once; null when the file is missing or is not a particle file.
  static std::unique_ptr<ParticleSystem> create(const std::string& plistName);
  static std::unique_ptr<ParticleSystem> create(ParticleConfig config);
  explicit ParticleSystem(ParticleConfig config);

  // Systems the running engine makes after this draw their randomness from the seed, in the
  // order they are made. A new engine starts again from its default seed.
  static void setRandomSeed(unsigned seed);

  // Restarts emission from zero (particles alive keep going).
  void start();
  // Stops emitting; particles alive live out their lives.
  void stop();
  bool isEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool isActive() const { return emitting_ || count_ > 0; }
  std::size_t particleCount() const { return count_; }
  std::size_t maxParticles() const { return particles_.size(); }

  void setPositionType(PositionType type) { positionType_ = type; }
  PositionType positionType() const { return positionType_; }
  // For one-off bursts: the node removes itself once nothing is left to show.
  void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
  void setBlend(Blend blend) { blend_ = blend; }
  Blend blend() const { return blend_; }
  const ParticleConfig& config() const { return config_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  void onEnter() override;
  void update(float dt) override;
  void draw(DrawContext& ctx, const Affine& toWorld, std::uint8_t opacity) override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float color[4], colorDelta[4];
    float size, sizeDelta;
    float rotation, rotationDelta;
    float timeToLive;
  };

  void emitOne(Vec2 source);
  Vec2 source() const;

  ParticleConfig config_;
  std::shared_ptr<Texture> texture_;
  ParticleRandom random_;
  std::vector<Particle> particles_;  // the first count_ are alive
  std::size_t count_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  float emitCounter_ = 0;
  float elapsed_ = 0;
  bool emitting_ = true;
  bool autoRemove_ = false;
  PositionType positionType_ = PositionType::Free;
  Blend blend_ = Blend::Alpha;
};

}  // namespace stage
