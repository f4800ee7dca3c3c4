// tutu: the game in a window, or headless for tests, demos and screenshots.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless_run.h"
#include "app/window_run.h"

int main(int argc, char** argv) {
  using tutu::app::CommandLine;
  const CommandLine line = tutu::app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.mode) {
    case CommandLine::Mode::Help:
      std::fputs(tutu::app::usage().c_str(), stdout);
      return 0;
    case CommandLine::Mode::Error:
      std::fprintf(stderr, "tutu: %s\n%s", line.error.c_str(), tutu::app::usage().c_str());
      return 2;
    case CommandLine::Mode::Headless:
      return tutu::app::runHeadless(line.headless);
    case CommandLine::Mode::Window:
      break;
  }
  return tutu::app::runWindow(line.window);
}
