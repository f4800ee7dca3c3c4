// The headless frame loop: fixed 1/30 s steps as fast as the machine goes, the host side's
// time, and the trace's scene and link lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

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
  // What each step so far cost this thread, in ms of processor time (waits on workers left
  // out, as a loaded machine's other programs are), and the scene it ran, when asked to keep
  // them.
  struct StepTime {
    std::string scene;
    double ms;
  };
  void keepStepTimes() { keepTimes_ = true; }
  const std::vector<StepTime>& stepTimes() const { return stepTimes_; }

 private:
  void noticeLinks();

  TraceWriter& trace_;
  host::DesktopHost& host_;
  std::size_t linksSeen_ = 0;
  const stage::Scene* scene_ = nullptr;
  const stage::Node* layer_ = nullptr;
  bool keepTimes_ = false;
  std::vector<StepTime> stepTimes_;
};

}  // namespace tutu::app
