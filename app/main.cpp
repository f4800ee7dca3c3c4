// tutu: the game in a window, or headless for tests, demos and screenshots.
#include <cstdio>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "app/asset_check.h"
#include "app/command_line.h"
#include "app/game_session.h"
#include "app/headless_run.h"
#include "app/language_choice.h"
#include "app/window_run.h"

namespace {

// Says what is wrong with the asset folder, if anything; false when the game cannot start.
bool assetsPassed(const std::optional<std::string>& problem) {
  if (problem) std::fprintf(stderr, "tutu: %s\n", problem->c_str());
  return !problem;
}

}  // namespace

int main(int argc, char** argv) {
  using tutu::app::CommandLine;
  const CommandLine line = tutu::app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.mode) {
    case CommandLine::Mode::Help:
      std::fputs(tutu::app::usage().c_str(), stdout);
      return 0;
    case CommandLine::Mode::Version:
      std::printf("%s\n", tutu::app::versionLine().c_str());
      return 0;
    case CommandLine::Mode::Error:
      std::fprintf(stderr, "tutu: %s\n%s", line.error.c_str(), tutu::app::usage().c_str());
      return 2;
    case CommandLine::Mode::Headless:
    case CommandLine::Mode::Window:
      break;
  }
  const tutu::app::LaunchOptions& launch =
      line.mode == CommandLine::Mode::Headless ? line.headless.launch : line.window.launch;
  const std::string root = launch.assetsDir.empty() ? tutu::app::defaultAssetRoot() : launch.assetsDir;
  if (const auto language = tutu::app::chooseLanguage(launch.language, root); !language.error.empty()) {
    std::fprintf(stderr, "tutu: %s\n", language.error.c_str());
    return 2;
  }
  if (line.mode == CommandLine::Mode::Headless) {
    if (!assetsPassed(tutu::app::assetFolderProblem(root))) return 1;
    return tutu::app::runHeadless(line.headless);
  }
  // Reaching the display takes several times as long as the check: the two run side by
  // side, and the window waits for the check's word before it opens.
  auto problem = std::async(std::launch::async, tutu::app::assetFolderProblem, root);
  return tutu::app::runWindow(line.window, [&problem] { return assetsPassed(problem.get()); });
}
