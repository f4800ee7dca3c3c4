// Keeping the last files the game's sound played from.
#include "app/web/heard_audio.h"

#include <cstddef>
#include <deque>
#include <utility>

#include "stage/resource/files.h"

namespace tutu::app::web {

namespace {

// More than a scene's worth of sounds between two looks of the test.
constexpr std::size_t kKept = 64;

std::deque<std::string>& heard() {
  static std::deque<std::string> files;
  return files;
}

void hear(const std::string& name) {
  heard().push_back(stage::files().resolveBelowRoot(name));
  if (heard().size() > kKept) heard().pop_front();
}

}  // namespace

std::vector<std::string> takeHeardFiles() {
  std::vector<std::string> taken(heard().begin(), heard().end());
  heard().clear();
  return taken;
}

HeardAudio::HeardAudio(std::unique_ptr<stage::Audio> inner) : inner_(std::move(inner)) {}

void HeardAudio::playMusic(const std::string& file, bool loop) {
  hear(file);
  inner_->playMusic(file, loop);
}

unsigned HeardAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  hear(file);
  return inner_->playEffect(file, loop, pitch, pan, gain);
}

}  // namespace tutu::app::web
