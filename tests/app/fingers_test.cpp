// Fingers and the host's overlays: a card over the game takes the finger that comes down on
// it, and a finger that comes down while another is on the card is heard by no one: the
// card answers the finger that pressed it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/fingers.h"
#include "host/desktop_host.h"
#include "tests/game/spa_play.h"

namespace tutu::app {
namespace {

class FingersOverCards : public ::testing::TestWithParam<int> {};

TEST_P(FingersOverCards, AFingerBesideOneOnTheGateReachesNobody) {
  testing::SpaVisit visit(GetParam());
  testing::GameHarness& game = visit.game;
  host::HostOptions options;
  options.picturesFolder = (game.dataFolder() / "pictures").string();
  host::DesktopHost host(options, {.pick = host::ParentalGate::seededPicker(1)});
  Fingers fingers(host);
  game.advance(testing::kIntro);
  const stage::Vec2 home = Fingers::pixelOf(game.centreOf("home"));
  const auto leaves = [&] { return visit.played("sounds/selection.mp3"); };
  const int before = leaves();

  ASSERT_TRUE(host.gate().ask(host::GateFor::Store, [] {}));
  // A grown-up presses a key while the other hand rests on the card, and on home under it.
  const stage::Size frame = stage::director().view().frameSize();
  const stage::Vec2 key = host::ParentalGate::keyRect(1, frame).centre();
  const stage::Vec2 card = host::ParentalGate::keyRect(7, frame).centre();
  fingers.began(1, key);
  fingers.began(2, card);
  fingers.began(3, home);
  game.step();
  fingers.ended(2, card);
  fingers.ended(3, home);
  fingers.ended(1, key);
  game.step();
  EXPECT_EQ(host.gate().typed(), "1") << "the resting hand took the key's press away";
  EXPECT_EQ(leaves(), before) << "a finger beside the gate's reached the game";
  EXPECT_FALSE(fingers.anyDown());

  fingers.began(3, home);
  fingers.ended(3, home);
  game.step();
  EXPECT_EQ(leaves(), before) << "the gate covers the game: its finger is the gate's";

  host.gate().close();
  fingers.began(3, home);
  fingers.ended(3, home);
  game.step();
  EXPECT_EQ(leaves(), before + 1) << "with the gate gone, a finger on home leaves";
}

INSTANTIATE_TEST_SUITE_P(Banner, FingersOverCards, ::testing::Values(testing::kNoBanner, testing::kPhoneBanner),
                         testing::bannerName);

}  // namespace
}  // namespace tutu::app
