// Runs script commands against the live game: touches, keys, host replies, settings
// writes, screenshots, node reports and scene checks.
#pragma once

#include <array>
#include <string>

#include "app/fingers.h"
#include "app/script.h"
#include "stage/base/geometry.h"

namespace stage {
class Node;
}

namespace tutu::app {

class HeadlessLoop;
class TraceWriter;

// Exit statuses of a headless run.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;      // the run could not be set up or a file not written
inline constexpr int kExitScriptError = 2;  // a bad line, a node that is not there
inline constexpr int kExitWrongScene = 3;   // an expect-scene that did not hold

class ScriptRunner {
 public:
  // Shots are written into `shotsFolder` (created when needed); they hold the host's overlays
  // when the command says so, or by default in a family-host run.
  ScriptRunner(HeadlessLoop& loop, TraceWriter& trace, host::DesktopHost& host, std::string shotsFolder);

  // kExitOk to go on; any other status ends the run with it (the trace says why).
  int run(const Command& command);

 private:
  struct Box {
    stage::Vec2 centre;
    stage::Vec2 half;  // half the width and height, design points
  };

  int tap(const Command& c);
  int down(const Command& c);
  int move(const Command& c);
  int up(const Command& c);
  int wiggle(const Command& c);
  int back();
  int shot(const Command& c);
  int print(const Command& c);
  void printNode(const stage::Node& node);
  int host(const Command& c);
  int set(const Command& c);
  int expectScene(const Command& c);

  // The target's box in design space; false (and an error line) for a node that is not there.
  bool locate(const Command& c, Box& box);
  stage::Node* findNode(const std::string& path) const;
  int missing(const Command& c);
  int fail(const Command& c, const std::string& message, int status = kExitScriptError);

  HeadlessLoop& loop_;
  TraceWriter& trace_;
  host::DesktopHost& host_;
  std::string shotsFolder_;
  Fingers finger_;
  std::array<stage::Vec2, Fingers::kCount> fingerAt_{};  // design points, by touch id
};

// The running scene's name: the name of its first child, the scene layer.
std::string runningSceneName();

}  // namespace tutu::app
