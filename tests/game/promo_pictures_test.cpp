// The pictures the host side leaves for the promotion panel are outside input: one that is
// huge by its header, not a PNG, or broken past its header is refused with an error line and
// the panel keeps its default content; one of another size than its slot is fitted into it,
// and the advertisement's cross stays where the layout puts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "game/promo/main_ad.h"
#include "protocol/settings_keys.h"
#include "stage/node/sprite.h"
#include "tests/game/front_play.h"
#include "tests/game/promo_play.h"
#include "tests/support/picture_files.h"

namespace tutu::testing {
namespace {

constexpr double kIntroDone = mainAd::kIntroDelay + mainAd::kOverlaySeconds + 0.1;
constexpr double kSettle = mainAd::kOverlaySeconds + 0.1;

// Puts the test's pictures where the host side's would be, before the check answers.
struct Pictures {
  std::string ad, newApps, exit;
};
Pictures placePictures(MenuVisit& visit, const std::function<void(const std::string&, int side)>& write) {
  const std::filesystem::path folder = visit.game.dataFolder() / "promotion";
  std::filesystem::create_directories(folder);
  const Pictures p{(folder / "ad.png").string(), (folder / "new.png").string(), (folder / "exit.png").string()};
  write(p.ad, 0);
  write(p.newApps, 1);
  write(p.exit, 2);
  tutu::write(keys::adImagePath, p.ad);
  tutu::write(keys::newImagePath, p.newApps);
  tutu::write(keys::exitImagePath, p.exit);
  return p;
}

bool named(const std::vector<std::string>& errors, const std::string& path) {
  for (const std::string& line : errors)
    if (line.find(path) != std::string::npos) return true;
  return false;
}

class PromoPictures : public ::testing::TestWithParam<int> {};

TEST_P(PromoPictures, PicturesThatCannotBeShownAreRefusedAndTheMenuGoesOn) {
  PromoServer server;
  struct Case {
    const char* label;
    std::function<void(const std::string&)> write;
  };
  const Case cases[] = {
      {"a header that says 65536 x 65536", [](const std::string& path) { writePngHeaderOnly(path, 65536, 65536); }},
      {"a bitmap named as a PNG", [](const std::string& path) { writeBmpHeader(path, 100000, 100000); }},
      {"a sound header and torn pixels", [](const std::string& path) { writeTornPng(path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MenuVisit visit(everythingTheHostGives(server.url("/ok")), GetParam());
    GameHarness& game = visit.game;
    const Pictures p = placePictures(visit, [&](const std::string& path, int) { c.write(path); });
    ASSERT_TRUE(visit.answerChecks());
    game.advance(kIntroDone);

    for (const std::string& path : {p.ad, p.newApps, p.exit}) EXPECT_TRUE(named(visit.errors, path)) << path;
    // nothing comes in invisible: no advertisement, no blank new apps, the default exit dialog
    EXPECT_LT(game.node("ad")->opacity(), 251);
    EXPECT_FALSE(read(keys::isAdShowing));
    EXPECT_FALSE(game.node("newImg")->isVisible());
    ASSERT_NE(visit.panel().exitDialog(), nullptr);
    EXPECT_FALSE(visit.panel().isLandscapeExit());
    EXPECT_TRUE(read(keys::touchState));

    game.back();
    game.advance(kSettle);
    EXPECT_TRUE(visit.isOnCanvas("text/no"));
    game.tap("text/no");
    game.advance(kSettle);
    game.tap("playBtn");
    EXPECT_TRUE(settledIn(game, "GamePlaySceneSelection", 3));
  }
}

TEST_P(PromoPictures, PicturesOfAnotherSizeAreFittedIntoTheirSlots) {
  PromoServer server;
  struct Case {
    const char* label;
    int sides[3];  // the advertisement's width (its height is two thirds), the new apps', the exit picture's
  };
  const Case cases[] = {
      {"made for the slots", {480, 300, 400}},  // first: where the layout puts everything
      {"small", {60, 40, 30}},
      {"large", {1500, 1200, 1600}},
  };
  stage::Vec2 crossAt{}, adAt{};
  stage::Size adShown{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MenuVisit visit(everythingTheHostGives(server.url("/ok")), GetParam());
    GameHarness& game = visit.game;
    placePictures(visit, [&](const std::string& path, int which) {
      const int side = c.sides[which];
      writePng(path, side, which == 0 ? side * 2 / 3 : side, {90, 160, 220, 255});
    });
    ASSERT_TRUE(visit.answerChecks());
    game.advance(kIntroDone);
    ASSERT_TRUE(visit.errors.empty()) << visit.errors[0];

    auto* ad = dynamic_cast<stage::Sprite*>(game.node("ad"));
    ASSERT_GE(ad->opacity(), 251);
    const stage::Rect box = ad->boundingBox();
    EXPECT_EQ(ad->contentSize(), (stage::Size{480, 320}));
    // no more pixels kept than the slot shows on the densest screen
    EXPECT_LE(ad->texture()->width(), 960);
    EXPECT_LE(ad->texture()->height(), 640);
    if (c.sides[0] == 480) {
      crossAt = game.centreOf("ad/cross");
      adAt = game.centreOf("ad");
      adShown = box.size;
    }
    EXPECT_EQ(game.centreOf("ad/cross"), crossAt);
    EXPECT_EQ(game.centreOf("ad"), adAt);
    EXPECT_EQ(box.size, adShown);

    auto* newApps = dynamic_cast<stage::Sprite*>(game.node("newImg"));
    EXPECT_TRUE(newApps->isVisible());
    EXPECT_EQ(newApps->contentSize(), (stage::Size{150, 150}));
    EXPECT_EQ(newApps->textureRect().size.width * 2, static_cast<float>(newApps->texture()->width()));
    EXPECT_LE(newApps->texture()->width(), 600);
    ASSERT_TRUE(visit.panel().isLandscapeExit());
    for (const char* tile : {"text/exitAd_0", "text/exitAd_1"}) {
      auto* app = dynamic_cast<stage::Sprite*>(game.node(tile));
      EXPECT_EQ(app->contentSize(), (stage::Size{200, 200})) << tile;
      EXPECT_LE(app->texture()->width(), 800) << tile;
    }

    // the child closes the advertisement by its cross, where it always is
    game.tap("ad/cross");
    game.advance(kSettle);
    EXPECT_LT(ad->opacity(), 251);
    EXPECT_FALSE(read(keys::isAdShowing));
    EXPECT_TRUE(visit.opened.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Banner, PromoPictures, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
