// The seeded monkey: random taps, drags, second fingers, back keys and host replies across
// every scene it can reach by playing, biased toward the nodes that answer.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/fingers.h"
#include "stage/base/geometry.h"

namespace tutu::host {
class DesktopHost;
}

namespace tutu::app {

class HeadlessLoop;
class TraceWriter;

// The exit status of a monkey run that met a crash-class error line.
inline constexpr int kExitMonkeyFault = 4;

struct MonkeyReport {
  long eventsSent = 0;
  int launches = 0;                            // more than one when the player left by the exit dialog and came back
  std::vector<std::string> scenesVisited;      // in the order first reached
  std::map<std::string, long> eventsPerScene;  // by the scene the event was sent in
  int longestFrameSteps = 0;                   // game time of the longest director step, in 1/30 s steps
  double longestFrameMs = 0;                   // wall time of the slowest step: for information only
  std::vector<std::string> errors;
  bool crashClass = false;  // an error line that stands for a fault, not for bad outside input
};

// True for error lines that say the game lost a piece it needs (a node, a picture, a file):
// the faults that crash or break a scene. Lines about the machine (a folder, a disk) are not.
bool isCrashClassError(const std::string& message);

class Monkey {
 public:
  Monkey(TraceWriter& trace, std::uint32_t seed);

  // Plays one launch of the game until `events` have been sent in all, stepping frames between
  // them as a child's pauses would; returns early when the player leaves the game.
  void play(HeadlessLoop& loop, host::DesktopHost& host, long events);
  // Every error line of the run comes here (the diagnostics listener).
  void noteError(const std::string& message);
  const MonkeyReport& report() const { return report_; }
  // The report as a person reads it: figures first, then every error line.
  std::string summary() const;

 private:
  enum class Action { TapNode, TapAnywhere, Drag, SecondFinger, Back, HostReply, Wait, Navigate };

  void send(Action action);
  void tapNode();
  void tapAnywhere();
  void drag();
  void secondFinger();
  void back();
  void hostReply();
  void wait();
  bool navigate();
  Action pick();

  // Centres and sizes, in design points, of the running scene's visible sprites and named
  // nodes that lie on the screen.
  struct Target {
    stage::Vec2 centre;
    stage::Vec2 half;
    std::string name;
  };
  std::vector<Target> targets() const;
  stage::Vec2 pointIn(const Target& t);
  stage::Vec2 anywhere();
  void step();
  void frames(int n);

  TraceWriter& trace_;
  std::mt19937 random_;
  std::uint32_t seed_;
  // The launch being played.
  HeadlessLoop* loop_ = nullptr;
  host::DesktopHost* host_ = nullptr;
  std::optional<Fingers> finger_;
  MonkeyReport report_;
  std::string scene_;
  long eventsInScene_ = 0;
};

}  // namespace tutu::app
