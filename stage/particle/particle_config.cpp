// Reading a particle property list: a <dict> of <key> and value pairs, numbers by name.
#include "stage/particle/particle_config.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstring>
#include <utility>

namespace stage {

namespace {

using K = ParticleKey;

// Turns property-list text into a ParticleConfig whose numbers sit in one array indexed by
// ParticleKey. parse starts from the defaults, walks the dict pair by pair, finds the key's name
// in this table, converts the value with numberOf and marks it in given. The range checks run
// after the walk, so they see the final values whatever the order of the keys. A failure returns
// nothing and leaves the reason in the caller's string, while unknown keys are skipped together
// with their values.
constexpr std::array<std::pair<std::string_view, ParticleKey>, kParticleKeyCount> kKeyNames = {{
    {"maxParticles", K::MaxParticles},
    {"duration", K::Duration},
    {"emissionRate", K::EmissionRate},
    {"particleLifespan", K::Lifespan},
    {"particleLifespanVariance", K::LifespanVariance},
    {"speed", K::Speed},
    {"speedVariance", K::SpeedVariance},
    {"angle", K::Angle},
    {"angleVariance", K::AngleVariance},
    {"gravityx", K::GravityX},
    {"gravityy", K::GravityY},
    {"sourcePositionVariancex", K::SourceVarianceX},
    {"sourcePositionVariancey", K::SourceVarianceY},
    {"startParticleSize", K::StartSize},
    {"startParticleSizeVariance", K::StartSizeVariance},
    {"finishParticleSize", K::FinishSize},
    {"finishParticleSizeVariance", K::FinishSizeVariance},
    {"rotationStart", K::RotationStart},
    {"rotationStartVariance", K::RotationStartVariance},
    {"rotationEnd", K::RotationEnd},
    {"rotationEndVariance", K::RotationEndVariance},
    {"startColorRed", K::StartRed},
    {"startColorGreen", K::StartGreen},
    {"startColorBlue", K::StartBlue},
    {"startColorAlpha", K::StartAlpha},
    {"startColorVarianceRed", K::StartRedVariance},
    {"startColorVarianceGreen", K::StartGreenVariance},
    {"startColorVarianceBlue", K::StartBlueVariance},
    {"startColorVarianceAlpha", K::StartAlphaVariance},
    {"finishColorRed", K::FinishRed},
    {"finishColorGreen", K::FinishGreen},
    {"finishColorBlue", K::FinishBlue},
    {"finishColorAlpha", K::FinishAlpha},
    {"finishColorVarianceRed", K::FinishRedVariance},
    {"finishColorVarianceGreen", K::FinishGreenVariance},
    {"finishColorVarianceBlue", K::FinishBlueVariance},
    {"finishColorVarianceAlpha", K::FinishAlphaVariance},
    {"blendAdditive", K::BlendAdditive},
}};

// Absent keys: an endless white emitter, nothing else moving.
constexpr std::pair<ParticleKey, float> kDefaults[] = {
    {K::Duration, -1},  {K::Lifespan, 1},  {K::StartRed, 1},    {K::StartGreen, 1}, {K::StartBlue, 1},
    {K::StartAlpha, 1}, {K::FinishRed, 1}, {K::FinishGreen, 1}, {K::FinishBlue, 1}, {K::FinishAlpha, 1},
};

std::string_view nameOf(ParticleKey key) {
  for (const auto& [name, k] : kKeyNames)
    if (k == key) return name;
  return "?";
}

// The match is exact, case included.
std::optional<ParticleKey> keyByName(std::string_view name) {
  for (const auto& [n, k] : kKeyNames)
    if (n == name) return k;
  return std::nullopt;
}

// <real>, <integer>, <true/>, <false/>; nothing for anything else.
std::optional<float> numberOf(const tinyxml2::XMLElement& value) {
  const char* tag = value.Name();
  if (std::strcmp(tag, "true") == 0) return 1.0f;
  if (std::strcmp(tag, "false") == 0) return 0.0f;
  if (std::strcmp(tag, "real") != 0 && std::strcmp(tag, "integer") != 0) return std::nullopt;
  float v = 0;
  // The finite test turns away nan and inf, which would otherwise spread through the simulation's
  // sums.
  if (value.QueryFloatText(&v) != tinyxml2::XML_SUCCESS || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

ParticleConfig::ParticleConfig() {
  // values starts zeroed, so only defaults other than 0 need writing. given stays false here,
  // which lets emissionRate tell a default from a number the file set.
  for (const auto& [key, v] : kDefaults) (*this)[key] = v;
}

// Without a rate from the file it is maxParticles over the lifespan: 200 particles living 4
// seconds give 50 a second. A given rate of 0 is kept as 0, and a lifespan of 0 or less gives 0
// rather than a division by zero.
float ParticleConfig::emissionRate() const {
  if (given[static_cast<std::size_t>(K::EmissionRate)]) return (*this)[K::EmissionRate];
  const float life = (*this)[K::Lifespan];
  return life > 0 ? static_cast<float>(maxParticles()) / life : 0;
}

std::optional<ParticleConfig> ParticleConfig::parse(std::string_view xml, std::string& error) {
  tinyxml2::XMLDocument doc;
  // The length is passed along because a string_view need not end in a zero byte.
  if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
    error = std::string("not XML: ") + doc.ErrorStr();
    return std::nullopt;
  }
  const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
  const tinyxml2::XMLElement* dict = plist ? plist->FirstChildElement("dict") : nullptr;
  if (!dict) {
    error = "no <plist><dict>";
    return std::nullopt;
  }
  ParticleConfig config;
  for (const tinyxml2::XMLElement* key = dict->FirstChildElement(); key; key = key->NextSiblingElement()) {
    if (std::strcmp(key->Name(), "key") != 0) continue;
    const tinyxml2::XMLElement* value = key->NextSiblingElement();
    // A last key without a value ends the walk without an error.
    if (!value) break;
    // GetText is null for an empty element, and a std::string must not be built from null.
    const std::string name = key->GetText() ? key->GetText() : "";
    if (name == "textureFileName") {
      if (std::strcmp(value->Name(), "string") != 0) {
        error = "textureFileName is not a <string>";
        return std::nullopt;
      }
      config.textureFileName = value->GetText() ? value->GetText() : "";
    } else if (const auto k = keyByName(name)) {
      const auto v = numberOf(*value);
      if (!v) {
        error = name + " is not a number";
        return std::nullopt;
      }
      // When a key appears twice, the later value wins.
      config[*k] = *v;
      config.given[static_cast<std::size_t>(*k)] = true;
    }
    key = value;  // the value is never taken for the next key
  }
  // Particles larger than a few screens draw nothing a child could see, only work.
  for (ParticleKey k : {K::StartSize, K::StartSizeVariance, K::FinishSize, K::FinishSizeVariance}) {
    // The negated form also rejects NaN, which fails every comparison. Base and variance are
    // bounded separately, so a size can still reach 8192 at birth.
    if (!(std::fabs(config[k]) <= kMostParticleSize)) {
      error = std::string(nameOf(k)) + " beyond +-" + std::to_string(static_cast<int>(kMostParticleSize));
      return std::nullopt;
    }
  }
  const float most = config[K::MaxParticles];
  // Checked as a float, before maxParticles() casts it: converting a float outside int's range is
  // undefined. A fraction passes and is cut, so 99.5 means 99 particles.
  if (!(most >= 0 && most <= kMostParticles)) {
    error = "maxParticles out of 0.." + std::to_string(kMostParticles);
    return std::nullopt;
  }
  return config;
}

}  // namespace stage
