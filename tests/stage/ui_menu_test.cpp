// Menu buttons and the loading bar, played with touches on a running scene.
#include <gtest/gtest.h>

#include <memory>

#include "stage/event/listeners.h"
#include "stage/node/sprite.h"
#include "stage/ui/loading_bar.h"
#include "stage/ui/menu.h"
#include "tests/support/render_fixture.h"

namespace {

using stage::Color;
using stage::Vec2;
using tutu::testing::closeTo;

constexpr Color kNormal{30, 200, 60, 255};
constexpr Color kPressed{20, 60, 230, 255};

// Sets up one button in a menu with a counting listener behind it. A test taps or drags, then
// reads from fired and behindTouches who got the touch.
class MenuTest : public tutu::testing::RenderFixture {
 protected:
  void SetUp() override {
    // The pictures have to be on disk before the menu item below is created from them.
    writePicture("button.png", 100, 60, kNormal);
    writePicture("button_pressed.png", 100, 60, kPressed);
    // A listener behind the menu, as a scene's own touch handling would be.
    auto* backdrop = scene().add(std::make_unique<stage::Node>(), -1);
    behind = std::make_shared<stage::TouchListener>();
    // Returns true to claim the touch, and counts it. The count therefore rises only for touches
    // the menu has let through.
    behind->onBegan = [this](const stage::Touch&) {
      ++behindTouches;
      return true;
    };
    stage::director().eventDispatcher().addListener(behind, backdrop);
    menu = scene().add(stage::Menu::create());
    item = menu->addItem(
        stage::MenuItemImage::create("button.png", "button_pressed.png", [this](stage::MenuItemImage*) { ++fired; }));
    item->setPosition(480, 320);  // covers 430..530 x 290..350
  }

  std::shared_ptr<stage::TouchListener> behind;
  int behindTouches = 0;
  int fired = 0;
  stage::Menu* menu = nullptr;
  stage::MenuItemImage* item = nullptr;
};

// Two rules decide: the touch must begin on the item, and it must also be on it when lifted.
// Leaving in between does no harm, so {700, 320} as a middle point still fires, but as the first
// or last point it does not.
TEST_F(MenuTest, FiresOnReleaseInsideTheSameItemOnly) {
  struct Case {
    const char* what;
    std::vector<Vec2> path;
    int fires;
  };
  const Case kCases[] = {
      {"tap in the middle", {{480, 320}}, 1},
      {"tap on the rim", {{530, 350}}, 1},
      {"slide within the button", {{450, 300}, {500, 340}}, 1},
      {"slide off before lifting", {{480, 320}, {700, 320}}, 0},
      {"slide off and back", {{480, 320}, {700, 320}, {490, 330}}, 1},
      {"start outside, end inside", {{700, 320}, {480, 320}}, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    fired = 0;
    driver.drag(c.path);
    EXPECT_EQ(fired, c.fires);
    EXPECT_FALSE(item->isSelected());
  }
}

// The selected state follows the finger during the drag, not just at its end, and the picture
// follows the state. The button sits at mid-height of the frame, so y 320 is also pixel row 320.
TEST_F(MenuTest, ShowsThePressedPictureWhileTheFingerIsOn) {
  EXPECT_TRUE(closeTo(pixelAt(480, 320), kNormal));
  driver.touchBegin({480, 320});
  EXPECT_TRUE(item->isSelected());
  EXPECT_TRUE(closeTo(pixelAt(480, 320), kPressed));
  driver.touchMove({800, 100});
  EXPECT_FALSE(item->isSelected());
  EXPECT_TRUE(closeTo(pixelAt(480, 320), kNormal));
  driver.touchEnd({800, 100});
  EXPECT_EQ(fired, 0);
}

TEST_F(MenuTest, SwallowsTheTouchItClaims) {
  driver.tap({480, 320});
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(behindTouches, 0);
  driver.tap({100, 100});  // no item there: the menu lets it through
  EXPECT_EQ(behindTouches, 1);
}

// Each case turns off one of three switches, and any one of them is enough to let the tap through
// to the listener behind, which must see it exactly once.
TEST_F(MenuTest, DisabledMenuOrItemOrHiddenMenuDoesNotClaim) {
  struct Case {
    const char* what;
    bool menuEnabled, itemEnabled, menuVisible;
  };
  constexpr Case kCases[] = {
      {"menu disabled", false, true, true},
      {"item disabled", true, false, true},
      {"menu hidden", true, true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    menu->setEnabled(c.menuEnabled);
    item->setEnabled(c.itemEnabled);
    menu->setVisible(c.menuVisible);
    // Both counters are cleared for each case, so the expected numbers do not add up over the
    // loop.
    fired = behindTouches = 0;
    driver.tap({480, 320});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(behindTouches, 1);
    menu->setEnabled(true);
    item->setEnabled(true);
    menu->setVisible(true);
  }
}

// The callback removes the menu while the menu is still handling the touch. The first tap stays
// swallowed even so; the second finds no button and reaches the listener behind, hence one touch
// there in total. From then on menu and item must not be used.
TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
  item->setCallback([this](stage::MenuItemImage*) {
    ++fired;
    menu->removeFromParent();
  });
  driver.tap({480, 320});
  EXPECT_EQ(fired, 1);
  driver.tap({480, 320});
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(behindTouches, 1);
}

class LoadingBarTest : public tutu::testing::RenderFixture {};

TEST_F(LoadingBarTest, ClampsAndShowsItsShare) {
  writePicture("bar.png", 200, 20, kNormal);
  auto* bar = scene().add(stage::LoadingBar::create("bar.png", 150));
  ASSERT_TRUE(bar);
  // The bar was created with 150, so the limit of 100 applies at creation as well as in
  // setPercent.
  EXPECT_EQ(bar->percent(), 100);
  struct Case {
    float set, read;
  };
  constexpr Case kCases[] = {{-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {250, 100}};
  for (const Case& c : kCases) {
    bar->setPercent(c.set);
    EXPECT_EQ(bar->percent(), c.read);
  }
  bar->setPosition(480, 100);  // covers 380..580 across, pixel rows 530..549
  // A quarter of the 200-point width is 50. Filled from the left that is 380..430, so 400 is
  // painted and 440 is background. With direction Right it is 530..580, so 560 is painted and 400
  // no longer is.
  bar->setPercent(25);
  EXPECT_TRUE(closeTo(pixelAt(400, 540), kNormal));
  EXPECT_TRUE(closeTo(lastPixelAt(440, 540), Color::black()));
  bar->setDirection(stage::LoadingBar::Direction::Right);
  EXPECT_TRUE(closeTo(pixelAt(560, 540), kNormal));
  EXPECT_TRUE(closeTo(lastPixelAt(400, 540), Color::black()));
}

}  // namespace
