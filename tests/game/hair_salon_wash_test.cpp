// Washing the dancer's hair: every tool rubbed to completion on the exact step the layout's
// start values allow, the order the bar enforces, and what a wandering or released tool keeps.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/activities/spa/spa_assets.h"
#include "stage/particle/particle_system.h"
#include "tests/game/hair_salon_play.h"

namespace tutu::testing {
namespace {

using hair_salon::Tool;
namespace a = hair_salon_assets;

// What the child sees change on her head, one row per tool.
struct WashCase {
  // Which tool the row is about, with its bar button and the node the finger picks up, taken from
  // the same table the play helpers use.
  ToolPlay play;
  // Null when the progress shows on "hairSalon/dummy" instead of on a dancer's hair layer;
  // progress() makes that choice.
  const char* dancer;  // whose layer shows the progress
  const char* layer;
  // The opacity at which the next rub step finishes the tool. For the shower, 245 steps take the
  // foam from 255 to 10, and step 246 drops it straight to 0.
  int before;  // its opacity just before the last rub step
  int after;
  const char* loop;
  int nextButton;  // glows once the finish is over; 0: the germs come
};

// The rows keep the order of kToolPlays, because one visit runs through them all and each tool
// starts from what the one before it left: the shower needs the foam at 255, the towel needs the
// drops at 255.
const WashCase kWashCases[] = {
    {kToolPlays[0], "girl", "foam", 230, 255, a::shampooing, 3},
    {kToolPlays[1], "girl", "foam", 10, 0, a::shower, 2},
    {kToolPlays[2], "girl", "waterDrops", 20, 0, a::towel, 4},
    {kToolPlays[3], nullptr, "dummy", 30, 0, a::steamer, 5},
    {kToolPlays[4], "girl", "hairNew1", 255, 255, a::combing, 0},
};

class SalonWash : public SalonTest {};

// Reads the opacity the row follows. For the steamer, whose dancer is null, the layer name is not
// used and "hairSalon/dummy" is read directly.
int progress(const SalonVisit& visit, const WashCase& c) {
  return c.dancer ? visit.hair(c.dancer, c.layer)->opacity() : visit.opacity("hairSalon/dummy");
}

TEST_P(SalonWash, WashRinseDrySteamAndCombEachFinishOnTheirExactStep) {
  SalonVisit visit(GetParam());
  EXPECT_EQ(visit.hair("girl", "foam")->opacity(), 0) << "a visit starts with clean, dry hair";
  EXPECT_EQ(visit.hair("girl", "waterDrops")->opacity(), 0);
  visit.game.advance(kSalonIntro);
  for (const WashCase& c : kWashCases) {
    SCOPED_TRACE(c.play.picked);
    const Tool t = c.play.tool;
    ASSERT_TRUE(visit.salon().isBarButtonEnabled(c.play.button));
    visit.pressBar(c.play.button);
    EXPECT_FALSE(visit.salon().isBarButtonEnabled(c.play.button));
    ASSERT_TRUE(visit.salon().isToolEnabled(t));
    // Counted anew for every tool, since played() counts from the start of the visit and earlier
    // tools have already added to it.
    const int completions = visit.played(a::completion);

    visit.grab(c.play.picked);
    EXPECT_TRUE(visit.salon().isToolGrabbed(t));
    // All the steps but the last: for the shampoo 231 - 1 = 230 moves, which bring the foam from 0
    // to 230 and leave the tool still in the hand.
    visit.rubHead(visit.stepsFor(t) - 1);
    EXPECT_EQ(progress(visit, c), c.before);
    EXPECT_TRUE(visit.salon().isToolGrabbed(t)) << "not finished one step early";
    EXPECT_TRUE(visit.playing(c.loop));

    visit.rubHead(1);
    EXPECT_EQ(progress(visit, c), c.after);
    EXPECT_FALSE(visit.salon().isToolEnabled(t));
    EXPECT_FALSE(visit.playing(c.loop));
    // The towel adds no completion sound on its last step; the other four add exactly one.
    EXPECT_EQ(visit.played(a::completion), completions + (t == Tool::Towel ? 0 : 1));
    // The tool is already finished here, so this only lifts the finger before the finishing
    // sequence is played out.
    visit.letGo();
    visit.game.advance(kStepFinish);
    if (c.nextButton) {
      EXPECT_TRUE(visit.salon().isBarButtonEnabled(c.nextButton));
    }
  }
  // The shower left her hair soaking, and the comb left all four dancers combed.
  for (const char* dancer : {"girl", "girlM", "girl2", "girlM2"}) {
    EXPECT_EQ(visit.hair(dancer, "hairNew")->opacity(), 0) << dancer;
    EXPECT_EQ(visit.hair(dancer, "hairNew1")->opacity(), 255) << dancer;
  }
  visit.game.advance(kGermsArrive);
  EXPECT_TRUE(visit.node("hairSalon/germs")->isVisible());
}

// The dancer's lines among the sounds played since `from`.
std::vector<std::string> linesSince(const SalonVisit& visit, std::size_t from) {
  std::vector<std::string> lines;
  const auto s = visit.game.sounds();
  // `from` is the size of the sound log at an earlier moment, so it is also the index of the first
  // sound played after it.
  for (std::size_t i = from; i < s.size(); ++i)
    if (s[i].find("/speaking/") != std::string::npos) lines.push_back(s[i]);
  return lines;
}

TEST_P(SalonWash, EveryToolComesWithItsOwnLineAndNoneIsTheSpasFaceTalk) {
  SalonVisit visit(GetParam());
  visit.game.advance(kSalonIntro);
  std::set<std::string> heard;
  for (const ToolPlay& t : kToolPlays) {
    SCOPED_TRACE(t.picked);
    // Taken before the button is pressed, so that the line spoken during the tool's arrival falls
    // after the mark.
    std::size_t from = visit.game.sounds().size();
    visit.pressBar(t.button);
    const auto arrival = linesSince(visit, from);
    ASSERT_EQ(arrival.size(), 1u) << "she speaks once as the tool arrives";
    // insert() reports false when the line is already in the set, so one set kept over all five
    // tools catches a repeat between any two of them.
    EXPECT_TRUE(heard.insert(arrival[0]).second) << arrival[0] << " was said for another tool";

    from = visit.game.sounds().size();
    visit.grab(t.picked);
    visit.rubHead(visit.stepsFor(t.tool));
    visit.letGo();
    visit.game.advance(kStepFinish);
    // Rubbing and finishing may bring any number of lines, even none, but each must be new to the
    // whole visit.
    for (const std::string& line : linesSince(visit, from))
      EXPECT_TRUE(heard.insert(line).second) << line << " was said before";
  }
  for (const std::string& line : heard)
    for (const char* spa : kSpaAssets) EXPECT_NE(line, spa) << "the spa's line speaks of her face";
}

TEST_P(SalonWash, TheShowerSoaksHerHairAsItRinsesTheFoam) {
  SalonVisit visit(GetParam());
  visit.washUpTo(Tool::Shower);
  visit.pressBar(3);
  visit.grab("shower");
  // One hundred steps take the foam from 255 to 155 and raise the drops from 0 to 100, one unit
  // each per step.
  visit.rubHead(100);
  EXPECT_EQ(visit.hair("girl", "foam")->opacity(), 155);
  EXPECT_EQ(visit.hair("girl", "waterDrops")->opacity(), 100);
  // 100 + 146 = 246 steps, the shower's full count. The last one sets the drops to 255, which
  // counting by ones would not have reached.
  visit.rubHead(146);
  EXPECT_EQ(visit.hair("girl", "waterDrops")->opacity(), 255) << "soaking once the foam is gone";
}

TEST_P(SalonWash, BarButtonsAnswerOnlyInTheirTurnAndOnlyOnce) {
  SalonVisit visit(GetParam());
  // The intro takes 2.5 seconds with its spare frame, so the tap below lands before its end.
  // pressBar then waits 1.3 seconds more, which shows that the early tap is not kept and answered
  // later.
  visit.game.advance(2.0);  // the bar is in, the intro not over
  visit.pressBar(1);
  EXPECT_FALSE(visit.salon().isToolEnabled(Tool::Shampoo));
  EXPECT_EQ(visit.played(a::buttonSound), 0);

  visit.game.advance(0.5);
  for (int early : {3, 2, 4, 5}) visit.pressBar(early);
  EXPECT_EQ(visit.played(a::buttonSound), 0);
  // Tapped directly, because pressBar would also wait until the shampoo had arrived, and the next
  // grab must come before that.
  visit.game.tap("btns/btn1");
  visit.game.step();
  visit.grab("shampoo");  // still on its way in
  EXPECT_FALSE(visit.salon().isToolGrabbed(Tool::Shampoo));
  visit.letGo();
  visit.game.advance(kToolArrives);
  visit.pressBar(1);
  EXPECT_EQ(visit.played(a::buttonSound), 1) << "a second tap does nothing";
  visit.grab("shampoo");
  EXPECT_TRUE(visit.salon().isToolGrabbed(Tool::Shampoo));
}

TEST_P(SalonWash, OffHerHeadATheToolMovesButChangesNothingWhileItsSoundGoesOn) {
  SalonVisit visit(GetParam());
  visit.washUpTo(Tool::Shampoo);
  visit.pressBar(1);
  visit.grab("shampoo");
  const stage::Vec2 away{260, 560};
  visit.moveTo(away);
  EXPECT_EQ(visit.hair("girl", "foam")->opacity(), 0);
  EXPECT_EQ(visit.loopsPlayed(a::shampooing), 0) << "no sound before her head";
  const stage::Vec2 at =
      visit.node("hairSalon/shampoo")->parent()->convertToWorldSpace(visit.node("hairSalon/shampoo")->position());
  EXPECT_NEAR(at.x, away.x, 0.5);
  EXPECT_NEAR(at.y, away.y, 0.5);

  visit.rubHead(10);
  visit.moveTo(away);
  // A second move off her head, to show that neither the foam nor the count of started loops
  // changes however often the tool moves there.
  visit.moveTo(away);
  EXPECT_EQ(visit.hair("girl", "foam")->opacity(), 10);
  EXPECT_TRUE(visit.playing(a::shampooing)) << "the loop goes on off her head";
  EXPECT_EQ(visit.loopsPlayed(a::shampooing), 1);
}

TEST_P(SalonWash, ALetGoToolKeepsItsProgressGoesHomeAndCanBeTakenAgain) {
  SalonVisit visit(GetParam());
  visit.washUpTo(Tool::Towel);
  visit.pressBar(2);
  visit.grab("towel");
  // The towel is two nodes: "towel" lies at rest and "towel1" is shown while it is held. Exactly
  // one of them is visible at each check here.
  EXPECT_TRUE(visit.node("hairSalon/towel1")->isVisible()) << "the towel is in her hand";
  EXPECT_FALSE(visit.node("hairSalon/towel")->isVisible());
  visit.rubHead(100);
  visit.letGo();
  EXPECT_FALSE(visit.playing(a::towel));
  visit.game.advance(0.5);
  EXPECT_EQ(visit.hair("girl", "waterDrops")->opacity(), 155);
  EXPECT_FALSE(visit.node("hairSalon/towel1")->isVisible());
  EXPECT_TRUE(visit.node("hairSalon/towel")->isVisible());

  visit.grab("towel");
  ASSERT_TRUE(visit.salon().isToolGrabbed(Tool::Towel));
  // With the first 100 steps this makes 235, so the drops stand at 255 - 235 = 20. The next step
  // is number 236, the same total as for a towel never let go.
  visit.rubHead(135);
  EXPECT_EQ(visit.hair("girl", "waterDrops")->opacity(), 20);
  visit.rubHead(1);
  EXPECT_EQ(visit.hair("girl", "waterDrops")->opacity(), 0);
}

TEST_P(SalonWash, AToolTakenBackDuringItsReturnStaysInTheHand) {
  SalonVisit visit(GetParam());
  visit.washUpTo(Tool::Shampoo);
  visit.pressBar(1);
  visit.grab("shampoo");
  visit.rubHead(5);
  visit.letGo();
  visit.game.step(2);  // on its way home
  // grab() asks for the shampoo's centre again, so the finger meets it where it is on its way and
  // not at its resting place.
  visit.grab("shampoo");
  visit.game.advance(0.6);  // longer than the return would have taken
  visit.rubHead(3);
  const stage::Vec2 finger = visit.game.centreOf("headDummy");
  const stage::Node* shampoo = visit.node("hairSalon/shampoo");
  const stage::Vec2 at = shampoo->parent()->convertToWorldSpace(shampoo->position());
  // The third rub step leaves the finger 20 to the left of her head's centre, so a limit of 25
  // allows for the wiggle and little more.
  EXPECT_LT(std::abs(at.x - finger.x), 25.0f) << "the idle loop would have pulled it away";
  EXPECT_FLOAT_EQ(shampoo->rotation(), 30.0f);
  EXPECT_EQ(visit.hair("girl", "foam")->opacity(), 8);
}

TEST_P(SalonWash, TheShampooRestsStraightHoweverShortlyItWasHeld) {
  SalonVisit visit(GetParam());
  visit.washUpTo(Tool::Shampoo);
  visit.pressBar(1);
  const stage::Node* shampoo = visit.node("hairSalon/shampoo");
  for (int frames : {1, 2, 3, 15}) {  // a quick tap ends its 0.1 s turn halfway
    SCOPED_TRACE(std::to_string(frames) + " frames held");
    visit.grab("shampoo");
    ASSERT_TRUE(visit.salon().isToolGrabbed(Tool::Shampoo));
    // grab() has already stepped one frame. At 60 frames a second the turn takes about 6, so 1, 2
    // and 3 frames let go during it and 15 well after it.
    visit.game.step(frames - 1);
    visit.letGo();
    visit.game.advance(1.0);
    EXPECT_FLOAT_EQ(shampoo->rotation(), 0) << "left tilted on the trolley";
  }
  visit.grab("shampoo");
  visit.game.advance(0.3);
  EXPECT_FLOAT_EQ(shampoo->rotation(), 30) << "turned in the hand";
}

TEST_P(SalonWash, AStepFinishedMidDragFliesTheToolAwayAndTheLaterReleaseDoesNothing) {
  SalonVisit visit(GetParam());
  visit.washUpTo(Tool::Steamer);
  visit.pressBar(4);
  visit.grab("steamer");
  visit.rubHead(visit.stepsFor(Tool::Steamer));
  EXPECT_FALSE(visit.salon().isToolGrabbed(Tool::Steamer));
  visit.game.advance(1.0);  // the finger is still down
  const stage::Node* steamer = visit.node("hairSalon/steamer");
  EXPECT_FLOAT_EQ(steamer->position().x, hair_salon::kGone.x);
  // Noted while the finger is still down, so that any sound stop caused by the later moves or the
  // release would raise the count.
  const int stops = static_cast<int>(visit.game.audio().recordsOf("stopAllEffects").size());
  visit.rubHead(20);
  visit.letGo();
  visit.game.advance(1.0);
  EXPECT_FLOAT_EQ(steamer->position().x, hair_salon::kGone.x) << "no return sequence";
  EXPECT_EQ(static_cast<int>(visit.game.audio().recordsOf("stopAllEffects").size()), stops);
  EXPECT_EQ(visit.opacity("hairSalon/dummy"), 0);
}

TEST_P(SalonWash, TheDripsFromHerHairStopOnceTheDryerHasDriedItBelowTheMark) {
  SalonVisit visit(GetParam());
  visit.washUpTo(Tool::Steamer);
  auto* drips = dynamic_cast<stage::ParticleSystem*>(visit.node("hairSalon/watterFall"));
  ASSERT_NE(drips, nullptr);
  EXPECT_TRUE(drips->isEmitting()) << "the towel leaves her hair dripping";
  visit.pressBar(4);
  visit.grab("steamer");
  const int damp = visit.opacity("hairSalon/dummy");
  // Each step dries by one, so this many leave exactly 120, where the drips still run; the next
  // step, to 119, stops them.
  visit.rubHead(damp - 120);
  EXPECT_EQ(visit.opacity("hairSalon/dummy"), 120);
  EXPECT_TRUE(drips->isEmitting());
  visit.rubHead(1);
  EXPECT_FALSE(drips->isEmitting());
}

TEST_P(SalonWash, TheSparkleFollowsAnEmptyDragAndStopsWhenTheFingerLifts) {
  SalonVisit visit(GetParam());
  visit.game.advance(kSalonIntro);
  auto* sparkle = dynamic_cast<stage::ParticleSystem*>(visit.node("touchSparkle"));
  ASSERT_NE(sparkle, nullptr);
  // No tool has been called in yet, so the finger holds nothing and only the sparkle can answer
  // it.
  visit.game.touchBegin({300, 500});
  visit.game.step();
  EXPECT_TRUE(sparkle->isEmitting());
  visit.game.touchMove({340, 470});
  visit.game.step();
  const stage::Vec2 at = sparkle->parent()->convertToWorldSpace(sparkle->position());
  EXPECT_NEAR(at.x, 340, 0.5);
  EXPECT_NEAR(at.y, 470, 0.5);
  visit.game.touchEnd({340, 470});
  visit.game.step();
  EXPECT_FALSE(sparkle->isEmitting());
}

// Every test above runs twice, without a banner and with the phone banner, so the steps and
// touches must hold in both layouts.
INSTANTIATE_TEST_SUITE_P(Banner, SalonWash, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
