// The style catalogues: every catalogue opens and dresses her hair in its own pictures, the
// touch gate while a style flies, two icons under one finger, and a style chosen twice.
#include <gtest/gtest.h>

#include "tests/game/hair_salon_play.h"

namespace tutu::testing {
namespace {

namespace a = hair_salon_assets;
using hair_salon::kCatalogues;

class SalonStyles : public SalonTest {
 protected:
  // A visit with the hair washed and the germs gone: the style bar is in.
  SalonVisit& styling() {
    visit_ = std::make_unique<SalonVisit>(GetParam());
    visit_->washEverything();
    visit_->tapGermsAway();
    return *visit_;
  }
  std::unique_ptr<SalonVisit> visit_;
};

TEST_P(SalonStyles, EveryCatalogueOpensAndPutsItsOwnStyleOnHer) {
  SalonVisit& visit = styling();
  for (const hair_salon::Catalogue& c : kCatalogues) {
    SCOPED_TRACE(c.button);
    const int style = 7 - c.number;  // a different icon in each catalogue
    visit.openCatalogue(c.button);
    const int expressions = visit.played(c.expression);
    visit.game.tap(visit.game.centreOf(iconName(c, style)));
    visit.game.advance(kStyleFlight + 0.1);
    EXPECT_EQ(visit.salon().styleIndex(), style - 1);
    EXPECT_EQ(visit.picture("girl2" + kHair + "colorHair"), a::stylePicture(c.number, style));
    EXPECT_EQ(visit.picture("girlM2" + kHair + "colorHair_0"), a::styleBackPicture(c.number, style));
    EXPECT_TRUE(visit.hair("girl2", "colorHair")->isVisible());
    EXPECT_TRUE(visit.hair("girlM2", "colorHair_0")->isVisible());
    EXPECT_FALSE(visit.hair("girl2", "hairNew1")->isVisible()) << "the style takes the place of her combed hair";
    EXPECT_FALSE(visit.hair("girlM2", "hairNew1")->isVisible());
    EXPECT_FALSE(visit.node("hairSalon/selecHair")->isVisible());
    EXPECT_EQ(visit.played(c.expression), expressions + 1 + (c.expression == a::expression2 ? 1 : 0));
    visit.game.advance(3.0);
  }
  // The washing hair of the front pair gave way when the germs went: nothing of it shows
  // around a style.
  EXPECT_FALSE(visit.hair("girl", "hairNew1")->isVisible());
  EXPECT_FALSE(visit.hair("girlM", "hairNew1")->isVisible());
}

TEST_P(SalonStyles, ATouchWhileAStyleFliesIsIgnoredCompletely) {
  SalonVisit& visit = styling();
  visit.openCatalogue("btn1");
  visit.game.tap(visit.game.centreOf("grid1/h2"));
  visit.game.step();
  const stage::Vec2 sparkleAt = visit.node("touchSparkle")->position();
  const int buttons = visit.played(a::buttonSound);
  visit.game.advance(0.3);
  const stage::Vec2 other = visit.game.centreOf("grid1/h5");
  visit.game.touchBegin(other);
  visit.game.step();
  visit.game.touchEnd(other);
  visit.game.step();
  EXPECT_EQ(visit.node("touchSparkle")->position(), sparkleAt) << "the sparkle does not move";
  EXPECT_EQ(visit.played(a::buttonSound), buttons);
  visit.game.advance(0.4);
  EXPECT_EQ(visit.picture("girl2" + kHair + "colorHair"), a::stylePicture(1, 2));

  visit.game.tap(other);  // the flight has landed: touches answer again
  visit.game.advance(kStyleFlight + 0.1);
  EXPECT_EQ(visit.picture("girl2" + kHair + "colorHair"), a::stylePicture(1, 5));
}

TEST_P(SalonStyles, TwoIconsUnderOneFingerBothAnswerAndTheLaterCatalogueEndsOnHer) {
  SalonVisit& visit = styling();
  visit.openCatalogue("btn2");
  // Catalogue 5's board slid over catalogue 2's, so that its first icon covers the third one
  // of catalogue 2.
  stage::Node* board5 = visit.node("hairSalon/grid5");
  const stage::Node* icon13 = visit.node("grid2/h13");
  const stage::Node* icon41 = visit.node("grid5/h41");
  board5->setPosition(visit.node("hairSalon/grid2")->position() + icon13->position() - icon41->position());
  const int buttons = visit.played(a::buttonSound);
  visit.game.tap(visit.game.centreOf("grid2/h13"));
  visit.game.step();
  EXPECT_EQ(visit.played(a::buttonSound), buttons + 2);
  EXPECT_EQ(visit.salon().styleIndex(), 0) << "the icon tested last";
  visit.game.advance(kStyleFlight + 0.1);
  EXPECT_EQ(visit.played(a::styleChosen), 2);
  EXPECT_EQ(visit.picture("girl2" + kHair + "colorHair"), a::stylePicture(5, 1));
  EXPECT_EQ(visit.picture("girlM2" + kHair + "colorHair_0"), a::styleBackPicture(5, 1));
}

TEST_P(SalonStyles, TheSameStyleTwiceRepeatsItsFlightFromTheFinger) {
  SalonVisit& visit = styling();
  visit.openCatalogue("btn3");
  const stage::Node* flying = visit.node("hairSalon/selecHair");
  const float layoutScale = flying->scaleX();
  const stage::Vec2 icon = visit.game.centreOf("grid3/h24");
  for (int time = 0; time < 2; ++time) {
    visit.game.touchBegin(icon);
    const stage::Vec2 from = flying->parent()->convertToWorldSpace(flying->position());
    EXPECT_NEAR(from.x, icon.x, 0.5f);
    EXPECT_NEAR(from.y, icon.y, 0.5f);
    EXPECT_FLOAT_EQ(flying->scaleX(), time == 0 ? layoutScale : hair_salon::kLandedScale);
    visit.game.step();
    visit.game.touchEnd(icon);
    EXPECT_TRUE(flying->isVisible());
    visit.game.advance(kStyleFlight + 0.3);
    EXPECT_FLOAT_EQ(flying->scaleX(), hair_salon::kLandedScale);
    EXPECT_EQ(visit.picture("girl2" + kHair + "colorHair"), a::stylePicture(3, 4));
    visit.game.advance(3.0);
  }
  EXPECT_EQ(visit.played(a::styleChosen), 2);
}

INSTANTIATE_TEST_SUITE_P(Banner, SalonStyles, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
