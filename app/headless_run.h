// The automation interface: the game on the software renderer with a fixed step, driven by
// a script and reported in a JSON-lines trace.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/game_session.h"

namespace tutu::app {

struct HeadlessOptions {
  LaunchOptions launch;
  int width = 960;  // frame pixels; the canvas is stretched onto them
  int height = 640;
  std::string script;     // empty: just run `seconds`
  std::string trace;      // empty: no trace; "-": standard output
  std::string shots;      // where `shot` writes; empty: the current folder
  std::string stepTimes;  // where each step's processor time goes at the end; empty: nowhere
  double seconds = 30;
  // A monkey run instead of a script: the seed, and how many events it sends.
  std::optional<std::uint32_t> monkeySeed;
  long monkeyEvents = 2000;
};

// The exit status: 0, or kExitFailure / kExitScriptError / kExitWrongScene (script_runner.h).
int runHeadless(const HeadlessOptions& options);

}  // namespace tutu::app
