// Any bytes as a particle file: it is refused with a reason, or it is an emitter whose every
// number is finite and whose particle count fits the bound, and which then runs for a few
// seconds of frames (and one long stall) without fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/common/scratch_folder.h"
#include "stage/director/director.h"
#include "stage/particle/particle_config.h"
#include "stage/particle/particle_system.h"
#include "stage/resource/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder("particle");  // an empty asset root
  static const bool ready = [] {
    stage::Director::reset();
    stage::files().setRoot(folder.path().string());
    stage::files().clearSearchFolders();
    stage::ParticleSystem::setRandomSeed(1);
    return true;
  }();
  (void)ready;

  std::string error;
  const auto config = stage::ParticleConfig::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!config) {
    if (error.empty()) std::abort();  // refused without a reason
    return 0;
  }
  for (float value : config->values)
    if (!std::isfinite(value)) std::abort();
  if (config->maxParticles() < 0 || config->maxParticles() > stage::kMostParticles) std::abort();

  std::unique_ptr<stage::ParticleSystem> particles = stage::ParticleSystem::create(*config);
  if (!particles) return 0;
  for (int frame = 0; frame < 60; ++frame) particles->update(1.0f / 30);
  particles->update(3600);  // the game was away for an hour
  particles->update(1.0f / 30);
  if (particles->particleCount() > particles->maxParticles()) std::abort();
  return 0;
}
