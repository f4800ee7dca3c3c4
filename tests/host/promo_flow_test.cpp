// The whole promotion flow the desktop shows: the host's folder fills the store after the
// splash has cleared it, the menu's check asks a loopback endpoint, and the panel shows the
// folder's apps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/promo_feed.h"
#include "stage/node/sprite.h"
#include "stage/resource/files.h"
#include "tests/game/front_play.h"
#include "tests/game/promo_play.h"

namespace tutu::testing {
namespace {

namespace fs = std::filesystem;

TEST(PromoFlow, TheFolderReachesThePanelThroughTheSplashAndTheCheck) {
  PromoServer server;
  GameHarness game;
  const fs::path folder = game.dataFolder() / "promo-folder";
  fs::create_directories(folder);
  std::ofstream(folder / "rules.txt") << rulesRecord("on", "on", kFourApps, "com.tutu.pets") << "\n";
  std::ofstream(folder / "exit.txt") << kExitRecord << "\n";
  fs::copy_file(bakedPicture(kStandInNewApps), folder / "new.png");
  fs::copy_file(bakedPicture(kStandInExit), folder / "exit.png");

  host::PromoFeed feed(folder.string(), server.url("/ok"));
  feed.attach();
  // the host side runs beside the game, frame by frame
  ASSERT_TRUE(stepUntil(
      game,
      [&] {
        feed.update();
        return game.sceneName() == "MainMenu" && !stage::director().isInTransition();
      },
      12));
  mainAd* panel = runningLayer<MainMenu>()->promotionPanel();
  ASSERT_NE(panel, nullptr);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (panel->checksInFlight() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  game.step();

  EXPECT_EQ(server.requests(), 2);
  EXPECT_TRUE(game.node("newImg")->isVisible());
  EXPECT_EQ(panel->newAppIds()[1], "com.tutu.cars");
  EXPECT_TRUE(panel->isLandscapeExit());
  EXPECT_EQ(panel->exitIds()[3], "com.exit.three");
}

}  // namespace
}  // namespace tutu::testing
