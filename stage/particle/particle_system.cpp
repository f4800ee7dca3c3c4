// Emission, the per-step simulation and the quad batch of the particle emitter.
#include "stage/particle/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "stage/base/diagnostics.h"
#include "stage/director/director.h"
#include "stage/resource/files.h"
#include "stage/resource/texture_cache.h"

namespace stage {

namespace {

using K = ParticleKey;
// Runs a pool of particles sized once in the constructor; the first count_ slots are alive, and
// emitOne, update and draw all rely on that. update ages and moves the living, then fills free
// slots at the config's rate. draw writes four vertices for each living particle and sends them
// with the prebuilt indices in one call. Positions are in the parent's space when Free and in the
// node's own when Relative, so source and draw must agree on the choice.
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// The engine's seed mixed with how many emitters it has made: each its own sequence.
std::uint64_t nextSystemSeed() {
  Director& d = director();
  const std::uint64_t made = d.particleSystemsMade();
  // The odd multiplier keeps the products of different counts distinct in 64 bits, so under one
  // engine seed two different counts cannot give the same result.
  ParticleRandom mix(d.particleSeed() ^ (made * 0xD1B54A32D192ED03ull));
  return mix.next();
}

std::uint8_t toByte(float unit) {
  // Clamped first because steps can carry a channel slightly past 0 or 1, which would not fit a
  // byte; 0.5 becomes 127.5 and rounds to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistName) {
  const std::string text = files().readText(plistName);
  if (text.empty()) {
    reportError("particles: " + plistName + ": not found");
    return nullptr;
  }
  std::string error;
  auto config = ParticleConfig::parse(text, error);
  if (!config) {
    reportError("particles: " + plistName + ": " + error);
    return nullptr;
  }
  return create(std::move(*config));
}

std::unique_ptr<ParticleSystem> ParticleSystem::create(ParticleConfig config) {
  return std::make_unique<ParticleSystem>(std::move(config));
}

ParticleSystem::ParticleSystem(ParticleConfig config) : config_(std::move(config)), random_(nextSystemSeed()) {
  // A config built in code has not passed parse's limits, so the count is clamped again before it
  // sizes the arrays.
  const auto most = static_cast<std::size_t>(std::clamp(config_.maxParticles(), 0, kMostParticles));
  particles_.resize(most);
  vertices_.resize(most * 4);
  indices_.resize(most * 6);
  for (std::size_t i = 0; i < most; ++i) {
    const int v = static_cast<int>(i * 4);
    // Two triangles share the diagonal from v to v + 2; particle 1 gets 4, 5, 6, 4, 6, 7. As
    // living particles are packed from slot 0, the indices never need rewriting.
    const int quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
    std::copy(quad, quad + 6, indices_.begin() + static_cast<std::ptrdiff_t>(i * 6));
  }
  blend_ = config_[K::BlendAdditive] != 0 ? Blend::Additive : Blend::Alpha;
  // A missing picture is reported by the cache; the emitter then draws nothing.
  if (!config_.textureFileName.empty()) texture_ = textures().load(config_.textureFileName);
}

void ParticleSystem::setRandomSeed(unsigned seed) { director().setParticleSeed(seed); }

void ParticleSystem::start() {
  emitting_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
}

void ParticleSystem::stop() { emitting_ = false; }

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();  // again after a cleanup, so a re-added emitter still runs
}

Vec2 ParticleSystem::source() const {
  const Vec2 anchor{anchorPoint().x * contentSize().width, anchorPoint().y * contentSize().height};
  return positionType_ == PositionType::Free ? nodeToParentTransform().apply(anchor) : anchor;
}

// The caller must make sure a slot is free, as nothing here checks. The order of the spread()
// calls decides what a seed produces, so moving one changes every seeded effect.
void ParticleSystem::emitOne(Vec2 from) {
  const ParticleConfig& c = config_;
  Particle& p = particles_[count_++];
  // The floor keeps a large variance from giving a life of zero or less, by which the deltas below
  // are divided.
  const float life = std::max(c[K::Lifespan] + c[K::LifespanVariance] * random_.spread(), 1e-3f);
  p.timeToLive = life;
  p.position = from + Vec2{c[K::SourceVarianceX] * random_.spread(), c[K::SourceVarianceY] * random_.spread()};
  const float angle = (c[K::Angle] + c[K::AngleVariance] * random_.spread()) * kDegrees;
  const float speed = c[K::Speed] + c[K::SpeedVariance] * random_.spread();
  p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
  for (int ch = 0; ch < 4; ++ch) {
    const float from0 =
        std::clamp(c.channel(K::StartRed, ch) + c.channel(K::StartRedVariance, ch) * random_.spread(), 0.0f, 1.0f);
    const float to =
        std::clamp(c.channel(K::FinishRed, ch) + c.channel(K::FinishRedVariance, ch) * random_.spread(), 0.0f, 1.0f);
    p.color[ch] = from0;
    // Change per second: red going from 1 to 0 over 2 seconds gives -0.5.
    p.colorDelta[ch] = (to - from0) / life;
  }
  const float startSize = std::max(0.0f, c[K::StartSize] + c[K::StartSizeVariance] * random_.spread());
  const float endSize = std::max(0.0f, c[K::FinishSize] + c[K::FinishSizeVariance] * random_.spread());
  p.size = startSize;
  p.sizeDelta = (endSize - startSize) / life;
  const float startSpin = c[K::RotationStart] + c[K::RotationStartVariance] * random_.spread();
  const float endSpin = c[K::RotationEnd] + c[K::RotationEndVariance] * random_.spread();
  p.rotation = startSpin;
  p.rotationDelta = (endSpin - startSpin) / life;
}

void ParticleSystem::update(float dt) {
  // Read before the step, so that automatic removal happens only on the step where the emitter
  // goes from active to finished.
  const bool wasActive = isActive();
  const Vec2 gravity{config_[K::GravityX], config_[K::GravityY]};
  // Age and move the living; the dead swap with the last so the live ones stay packed.
  for (std::size_t i = 0; i < count_;) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      // i stays where it is, so the particle moved into this slot gets its own step next.
      p = particles_[--count_];
      continue;
    }
    p.velocity = p.velocity + gravity * dt;
    // Uses the velocity just updated: from rest, gravity -10 and a step of 0.1 give velocity -1
    // and a move of -0.1.
    p.position = p.position + p.velocity * dt;
    for (int ch = 0; ch < 4; ++ch) p.color[ch] += p.colorDelta[ch] * dt;
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
    ++i;
  }
  if (emitting_) {
    // Emission stops at the end of the duration, not at the end of the step that crosses it.
    const float emitTime = config_.endless() ? dt : std::clamp(config_[K::Duration] - elapsed_, 0.0f, dt);
    // The whole step counts here even when emitTime was cut. With duration 1, elapsed_ 0.95 and a
    // step of 0.1, emission gets 0.05 and elapsed_ becomes 1.05, which ends it below.
    elapsed_ += dt;
    if (count_ < particles_.size()) {
      // The fraction carries over between steps: 30 a second at steps of 1/60 adds 0.5, so a
      // particle is born every second step.
      emitCounter_ += emitTime * config_.emissionRate();
      const Vec2 from = source();
      while (emitCounter_ >= 1 && count_ < particles_.size()) {
        emitOne(from);
        emitCounter_ -= 1;
      }
    }
    if (count_ == particles_.size()) emitCounter_ = std::min(emitCounter_, 1.0f);  // no burst once room frees up
    if (!config_.endless() && elapsed_ >= config_[K::Duration]) emitting_ = false;
  }
  if (autoRemove_ && wasActive && !isActive()) removeFromParent();
}

void ParticleSystem::draw(DrawContext& ctx, const Affine& toWorld, std::uint8_t opacity) {
  if (count_ == 0 || !texture_) return;
  // Free positions are already in the parent's space, while toWorld starts from the node's own.
  // The inverse cancels the node's transform, which would otherwise be applied to them twice.
  const Affine space = positionType_ == PositionType::Free ? toWorld * nodeToParentTransform().inverse() : toWorld;
  const Affine m = ctx.designToPixels * space;
  const Color tint = color();
  const float fade = static_cast<float>(opacity) / 255.0f;
  const float tr = static_cast<float>(tint.r) / 255.0f, tg = static_cast<float>(tint.g) / 255.0f,
              tb = static_cast<float>(tint.b) / 255.0f;
  constexpr Vec2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  // V is 1 at the lower corners, so the picture's top row lands at the top in a y-up space.
  constexpr float kU[4] = {0, 1, 1, 0}, kV[4] = {1, 1, 0, 0};
  for (std::size_t i = 0; i < count_; ++i) {
    const Particle& p = particles_[i];
    const float half = p.size / 2;
    // Clockwise in a y-up space, like node rotation.
    const float cs = std::cos(p.rotation * kDegrees) * half, sn = std::sin(p.rotation * kDegrees) * half;
    const Color c{toByte(p.color[0] * tr), toByte(p.color[1] * tg), toByte(p.color[2] * tb), toByte(p.color[3] * fade)};
    Vertex* v = &vertices_[i * 4];
    for (int k = 0; k < 4; ++k) {
      // At rotation 90, cs is 0 and sn is half, so corner (1, 1) lands at (half, -half): top right
      // turns to bottom right.
      const Vec2 corner{p.position.x + kCorners[k].x * cs + kCorners[k].y * sn,
                        p.position.y - kCorners[k].x * sn + kCorners[k].y * cs};
      const Vec2 px = m.apply(corner);
      v[k] = Vertex{px.x, px.y, c, kU[k], kV[k]};
    }
  }
  const int n = static_cast<int>(count_);
  ctx.renderer.drawTriangles(texture_.get(), vertices_.data(), n * 4, indices_.data(), n * 6, blend_);
}

}  // namespace stage
