// The headless frame loop: fixed 1/30 s steps as fast as the machine goes, the host side's
// time, and the trace's scene and link lines.
#pragma once

#include <cstddef>

namespace tutu::host {
class DesktopHost;
}

namespace stage {
class Node;
class Scene;
}  // namespace stage

namespace tutu::app {

class TraceWriter;

class HeadlessLoop {
 public:
  static constexpr double kFrame = 1.0 / 30;

  HeadlessLoop(TraceWriter& trace, host::DesktopHost& host) : trace_(trace), host_(host) {}

  // One frame of host time and game time, then a look at the running scene.
  void stepFrame();
  // Whole frames until at least `seconds` of game time have passed.
  void advance(double seconds);
  // Writes a scene line when the running scene changed (also after a touch, which may
  // change scenes outside a frame).
  void noticeScene();

 private:
  void noticeLinks();

  TraceWriter& trace_;
  host::DesktopHost& host_;
  std::size_t linksSeen_ = 0;
  const stage::Scene* scene_ = nullptr;
  const stage::Node* layer_ = nullptr;
};

}  // namespace tutu::app
