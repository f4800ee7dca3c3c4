// The window's pointer events as a child's or a grown-up's hands make them: mouse clicks
// and drags, click-to-drag, and several fingers of a touch screen, each with its own touch,
// played on the real scenes at the nodes' real places, with and without the banner.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/window_input.h"
#include "game/activities/spa/spa_assets.h"
#include "game/scene_base/activity_frame.h"
#include "host/desktop_host.h"
#include "stage/audio/recording_audio.h"
#include "tests/game/front_play.h"
#include "tests/game/make_up_play.h"
#include "tests/game/spa_play.h"

namespace tutu::app {
namespace {

using testing::GameHarness;

// The tests' window is the frame: a mouse point is a frame pixel, a touch 0..1 across it.
constexpr float kFrameW = 960, kFrameH = 640;

WindowPlace frameWindow() {
  return {[](int x, int y) {
            return stage::Vec2{static_cast<float>(x), static_cast<float>(y)};
          },
          [](float x, float y) {
            return stage::Vec2{x * kFrameW, y * kFrameH};
          }};
}

host::HostOptions quietHost(const GameHarness& game) {
  host::HostOptions o;
  o.picturesFolder = (game.dataFolder() / "pictures").string();
  return o;
}

// Window events at a design point, as SDL would report them for this window.
class Pointer {
 public:
  Pointer(GameHarness& game, bool clickToDrag)
      : game_(game),
        host_(quietHost(game)),
        input_(host_, frameWindow(), clickToDrag ? std::function<bool()>(runningSceneHoldsTool) : nullptr) {}

  void press(stage::Vec2 design, Uint32 mouse = 0) { button(SDL_MOUSEBUTTONDOWN, design, mouse); }
  void release(stage::Vec2 design, Uint32 mouse = 0) { button(SDL_MOUSEBUTTONUP, design, mouse); }
  void click(stage::Vec2 design) {
    press(design);
    frame();
    release(design);
    frame();
  }
  void click(const std::string& node) { click(game_.centreOf(node)); }
  // The pointer moves, with the button held or not; the game hears it with the next frame.
  void glide(stage::Vec2 design, Uint32 mouse = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = mouse;
    const stage::Vec2 px = pixel(design);
    e.motion.x = static_cast<int>(std::lround(px.x));
    e.motion.y = static_cast<int>(std::lround(px.y));
    input_.handle(e);
    frame();
  }

  void finger(Uint32 type, SDL_FingerID id, stage::Vec2 design, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    const stage::Vec2 px = pixel(design);
    e.tfinger.x = px.x / kFrameW;
    e.tfinger.y = px.y / kFrameH;
    input_.handle(e);
  }

  // One frame as the window loop runs it: the collected moves, then the game's step.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      input_.deliverMoves();
      game_.step();
    }
  }

  const Fingers& fingers() const { return input_.fingers(); }
  WindowInput& input() { return input_; }

 private:
  void button(Uint32 type, stage::Vec2 design, Uint32 mouse) {
    SDL_Event e{};
    e.type = type;
    e.button.which = mouse;
    e.button.button = SDL_BUTTON_LEFT;
    const stage::Vec2 px = pixel(design);
    e.button.x = static_cast<int>(std::lround(px.x));
    e.button.y = static_cast<int>(std::lround(px.y));
    input_.handle(e);
  }
  static stage::Vec2 pixel(stage::Vec2 design) { return Fingers::pixelOf(design); }

  GameHarness& game_;
  host::DesktopHost host_;
  WindowInput input_;
};

// ---- clicks from the menu into the spa ----

class WindowClicks : public ::testing::TestWithParam<bool> {};

// Every click is a tap, with or without click-to-drag: Play opens the hub, a hub button the
// spa, home the hub again.
TEST_P(WindowClicks, EachClickOnAButtonTapsIt) {
  GameHarness game;
  Pointer pointer(game, GetParam());
  ASSERT_TRUE(testing::reachMainMenu(game));
  game.advance(1.2);
  pointer.click("playBtn");
  ASSERT_TRUE(testing::settledIn(game, "GamePlaySceneSelection", 3));
  game.advance(1.2);
  pointer.click("one");
  ASSERT_TRUE(testing::settledIn(game, "GamePlaySceneSpa", 3));
  pointer.click("home");
  EXPECT_TRUE(testing::settledIn(game, "GamePlaySceneSelection", 3));
  EXPECT_FALSE(pointer.fingers().anyDown());
}

std::string clickName(const ::testing::TestParamInfo<bool>& p) { return p.param ? "clickToDrag" : "pressAndDrag"; }
INSTANTIATE_TEST_SUITE_P(ClickToDrag, WindowClicks, ::testing::Bool(), clickName);

// ---- the soap in the spa, held by the mouse ----

class WindowSpa : public ::testing::TestWithParam<int> {
 protected:
  WindowSpa() : visit(GetParam()) { visit.playUpTo(spa::Tool::Soap); }
  testing::SpaVisit visit;
  GameHarness& game = visit.game;
};

// The soap picked up by one click follows the pointer with no button held, rubs the foam in
// and is let go by the next click; the click after that is a tap of its own.
TEST_P(WindowSpa, ClickToDragPicksTheSoapUpAndTheNextClickLetsItGo) {
  Pointer pointer(game, true);
  const stage::Vec2 face = visit.face();
  pointer.click("soap");
  ASSERT_TRUE(visit.spa().isToolGrabbed(spa::Tool::Soap)) << "the click picked the soap up and kept it";
  for (int i = 0; i < 40; ++i) pointer.glide({face.x + (i % 2 ? 14.0f : -14.0f), face.y});
  EXPECT_GT(visit.faceOpacity("foam"), 30) << "the soap rubbed while the pointer moved";
  EXPECT_TRUE(visit.playing(spa_assets::rubbing));

  pointer.click(face);
  EXPECT_FALSE(visit.spa().isToolGrabbed(spa::Tool::Soap)) << "the second click let go";
  EXPECT_FALSE(visit.playing(spa_assets::rubbing));
  EXPECT_FALSE(pointer.fingers().anyDown());
  const int foam = visit.faceOpacity("foam");
  pointer.glide({face.x - 14, face.y});
  EXPECT_EQ(visit.faceOpacity("foam"), foam) << "a free pointer rubs nothing";

  pointer.click("home");
  EXPECT_TRUE(testing::settledIn(game, "GamePlaySceneSelection", 3)) << "the next click was a tap";
}

// With the flag, a hand that can drag still drags: a press moved across her face and released
// lets the soap go with the button, and a click's small wobble still picks it up.
TEST_P(WindowSpa, ClickToDragStillLetsADragGoWithTheButton) {
  Pointer pointer(game, true);
  const stage::Vec2 face = visit.face();
  pointer.press(game.centreOf("soap"));
  pointer.frame();
  for (int i = 0; i < 20; ++i) pointer.glide({face.x + (i % 2 ? 14.0f : -14.0f), face.y});
  pointer.release(face);
  pointer.frame();
  EXPECT_FALSE(visit.spa().isToolGrabbed(spa::Tool::Soap)) << "the drag's release let go";
  EXPECT_FALSE(pointer.fingers().anyDown());

  game.advance(1.5);
  const stage::Vec2 soap = game.centreOf("soap");
  pointer.press(soap);
  pointer.frame();
  pointer.glide({soap.x + 3, soap.y - 2});
  pointer.release({soap.x + 3, soap.y - 2});
  pointer.frame();
  EXPECT_TRUE(visit.spa().isToolGrabbed(spa::Tool::Soap)) << "a wobbly click is still a click";
  pointer.click(face);
  EXPECT_FALSE(visit.spa().isToolGrabbed(spa::Tool::Soap));
}

// A soap that finishes its step while carried leaves the hand: the pointer is free at once.
TEST_P(WindowSpa, ASoapThatFinishesWhileCarriedFreesThePointer) {
  Pointer pointer(game, true);
  const stage::Vec2 face = visit.face();
  pointer.click("soap");
  for (int i = 0; i < 260 && visit.spa().isToolGrabbed(spa::Tool::Soap); ++i)
    pointer.glide({face.x + (i % 2 ? 14.0f : -14.0f), face.y + (i % 3 - 1) * 6.0f});
  EXPECT_FALSE(visit.spa().isToolGrabbed(spa::Tool::Soap)) << "the foam filled and the soap went home";
  pointer.frame();
  EXPECT_FALSE(pointer.fingers().anyDown());
  game.advance(testing::kRubFinish);
  pointer.click("home");
  EXPECT_TRUE(testing::settledIn(game, "GamePlaySceneSelection", 3));
}

// Without the flag a click on the soap is a press and a release: the soap goes back at once;
// held down, the mouse drags it as a finger would.
TEST_P(WindowSpa, PressAndReleaseHoldsTheSoapOnlyWhileTheButtonIsDown) {
  Pointer pointer(game, false);
  const stage::Vec2 face = visit.face();
  pointer.click("soap");
  EXPECT_FALSE(visit.spa().isToolGrabbed(spa::Tool::Soap));
  EXPECT_FALSE(pointer.fingers().anyDown());

  pointer.press(game.centreOf("soap"));
  pointer.frame();
  for (int i = 0; i < 40; ++i) pointer.glide({face.x + (i % 2 ? 14.0f : -14.0f), face.y});
  EXPECT_GT(visit.faceOpacity("foam"), 30);
  pointer.release(face);
  pointer.frame();
  EXPECT_FALSE(visit.spa().isToolGrabbed(spa::Tool::Soap));
  EXPECT_FALSE(visit.playing(spa_assets::rubbing));
}

// SDL's stand-ins are not heard twice: a click repeated as a touch, a touch as a click.
TEST_P(WindowSpa, EventsSdlMadeUpFromAnotherDeviceAreNotHeard) {
  Pointer pointer(game, false);
  const stage::Vec2 soap = game.centreOf("soap");
  pointer.press(soap, SDL_TOUCH_MOUSEID);
  pointer.frame();
  EXPECT_FALSE(pointer.fingers().anyDown());
  pointer.finger(SDL_FINGERDOWN, 1, soap, SDL_MOUSE_TOUCHID);
  pointer.frame();
  EXPECT_FALSE(pointer.fingers().anyDown());
  EXPECT_FALSE(visit.spa().isToolGrabbed(spa::Tool::Soap));
}

// A window that goes away with a finger on the soap lets it go: the soap goes home, quiet.
TEST_P(WindowSpa, AWindowThatGoesAwayLetsEveryFingerGo) {
  Pointer pointer(game, false);
  const stage::Vec2 face = visit.face();
  pointer.finger(SDL_FINGERDOWN, 40, game.centreOf("soap"));
  pointer.frame();
  pointer.finger(SDL_FINGERMOTION, 40, face);
  pointer.frame();
  ASSERT_TRUE(visit.spa().isToolGrabbed(spa::Tool::Soap));
  pointer.input().cancelAll();
  pointer.frame();
  EXPECT_FALSE(visit.spa().isToolGrabbed(spa::Tool::Soap));
  EXPECT_FALSE(pointer.fingers().anyDown());
  // Its end, when it comes after all, belongs to no finger any more.
  pointer.finger(SDL_FINGERUP, 40, face);
  pointer.frame();
  EXPECT_FALSE(pointer.fingers().anyDown());
}

INSTANTIATE_TEST_SUITE_P(Banner, WindowSpa, ::testing::Values(testing::kNoBanner, testing::kPhoneBanner),
                         testing::bannerName);

// ---- a touch screen's fingers ----

class WindowFingers : public ::testing::TestWithParam<int> {};

// Each finger is a touch of its own, from the mouse's 0 up: the first finger rubs the
// blusher in while four more rest on the wall; a sixth finger finds no room and is left out.
TEST_P(WindowFingers, EveryFingerIsATouchOfItsOwn) {
  testing::MakeUpVisit visit(GetParam());
  GameHarness& game = visit.game;
  Pointer pointer(game, false);
  const std::string rubLoop = "sounds/handSpa/cotton-rubbing.mp3";
  const stage::Vec2 wall{660, 560};
  visit.wake();
  visit.choose(testing::kBlush, 1);
  const stage::Vec2 cheek = game.centreOf("dummy4");

  pointer.finger(SDL_FINGERDOWN, 100, game.centreOf("foam"));
  pointer.frame();
  for (SDL_FingerID f = 200; f < 204; ++f) pointer.finger(SDL_FINGERDOWN, f, wall);
  pointer.frame();
  for (int id = 1; id < Fingers::kCount; ++id) EXPECT_TRUE(pointer.fingers().isDown(id)) << id;
  EXPECT_FALSE(pointer.fingers().isDown(Fingers::kMouse)) << "the mouse's finger is its own";
  for (int i = 0; i < 6; ++i) {
    pointer.finger(SDL_FINGERMOTION, 100, {cheek.x + (i % 2 ? 5.0f : -5.0f), cheek.y});
    pointer.frame();
  }
  EXPECT_GT(visit.opacity(testing::kFace + "blushOn"), 0) << "the first finger's moves rubbed";
  EXPECT_TRUE(visit.playing(rubLoop));

  const stage::Vec2 lipstick = game.centreOf(testing::kLipstick);
  pointer.finger(SDL_FINGERDOWN, 300, lipstick);
  pointer.frame();
  pointer.finger(SDL_FINGERUP, 300, lipstick);
  pointer.frame();
  EXPECT_EQ(visit.makeUp().categoryIndex(), 0) << "the sixth finger is left out";
  EXPECT_TRUE(visit.makeUp().holdsTool());

  pointer.finger(SDL_FINGERUP, 100, cheek);
  pointer.frame();
  EXPECT_FALSE(visit.makeUp().holdsTool()) << "the first finger let go";
  EXPECT_FALSE(visit.playing(rubLoop));
  for (SDL_FingerID f = 200; f < 204; ++f) pointer.finger(SDL_FINGERUP, f, wall);
  pointer.frame();
  EXPECT_FALSE(pointer.fingers().anyDown());
}

INSTANTIATE_TEST_SUITE_P(Banner, WindowFingers, ::testing::Values(testing::kNoBanner, testing::kPhoneBanner),
                         testing::bannerName);

}  // namespace
}  // namespace tutu::app
