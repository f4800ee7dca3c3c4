// tutu: the game in a window, or headless for tests, demos and screenshots.
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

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

// Pictures are megabytes each, and every scene change frees one scene's and decodes the next.
// glibc maps a big block of its own only below a threshold that it raises after each big free
// (up to 32 MB); pictures then come from the heap, which keeps what a scene freed, and a tour
// of the six activities peaked 40 MB higher. Kept at glibc's first value, a freed picture's
// memory goes back to the system.
void handBackFreedPictures() {
#ifdef M_MMAP_THRESHOLD
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

// Says what is wrong with the asset folder, if anything; false when the game cannot start.
bool assetsPassed(const std::optional<std::string>& problem) {
  if (problem) std::fprintf(stderr, "tutu: %s\n", problem->c_str());
  return !problem;
}

}  // namespace

int main(int argc, char** argv) {
  handBackFreedPictures();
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
