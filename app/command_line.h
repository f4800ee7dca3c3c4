// The `tutu` command line: window flags, headless flags and the host side's flags.
#pragma once

#include <string>
#include <vector>

#include "app/headless_run.h"
#include "stage/render/window_choice.h"

namespace tutu::app {

struct WindowOptions {
  LaunchOptions launch;
  int width = 960;
  int height = 640;
  bool fullscreen = false;
  bool mute = false;
  // A click picks up, the next click lets go; the motion between is the drag.
  bool clickToDrag = false;
  // Auto: a video card's renderer when there is one, our software renderer otherwise.
  stage::WindowRenderer renderer = stage::WindowRenderer::Auto;
};

struct CommandLine {
  enum class Mode { Window, Headless, Help, Version, Error };
  Mode mode = Mode::Window;
  WindowOptions window;
  HeadlessOptions headless;
  std::string error;  // Mode::Error: what was wrong
};

// `args` without the program name.
CommandLine parseCommandLine(const std::vector<std::string>& args);
std::string usage();
std::string versionLine();

}  // namespace tutu::app
