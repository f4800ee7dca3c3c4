// The base chain every scene shares: banner scaling, the touch gate, the sound button and
// the small effects.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "game/scene_base/load_ad.h"
#include "protocol/settings_keys.h"
#include "stage/audio/recording_audio.h"
#include "stage/director/director.h"
#include "stage/node/sprite.h"
#include "stage/ui/menu.h"
#include "tests/support/game_harness.h"

using tutu::testing::GameHarness;

namespace {

// A scene that claims every touch and writes down what reaches it.
class ProbeScene : public tutu::loadAd {
 public:
  using loadAd::kCollectDataKey;
  using loadAd::startCollectingData;
  // Static because createSceneWith builds the layer itself, leaving no object to set up before
  // init runs. The flag outlives a test, so whoever raises it must lower it again.
  static inline bool failInit = false;
  bool init() override {
    if (failInit) return false;
    setName("Probe");
    standardSetup();
    return true;
  }
  // The sound button is made on entering, not in init, so a layer that was only created has none.
  void onEnter() override {
    loadAd::onEnter();
    addSoundButton(900, 580, this);
  }
  // The touch is logged before the gate is asked, so "began" appears even for a touch that is then
  // refused.
  bool onTouchBegan(const stage::Touch&) override {
    log.push_back("began");
    return isSceneTouchEnable();
  }
  void onTouchMoved(const stage::Touch&) override { log.push_back("moved"); }
  void onTouchEnded(const stage::Touch&) override { log.push_back("ended"); }
  std::vector<std::string> log;
};

// Small pictures named prefix + "0.png" ... for frame animations.
void writeFrames(const std::string& prefix, int count) {
  // The prefix is used as a folder here and as plain text before the number below, so it has to
  // end with a slash.
  std::filesystem::create_directories(prefix);
  for (int i = 0; i < count; ++i) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    // Each picture gets its own shade of red. The step of 10 fits a byte up to picture 25; the 23
    // pictures used here end at 220.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, static_cast<Uint8>(i * 10), 0, 0, 255));
    IMG_SavePNG(s, (prefix + std::to_string(i) + ".png").c_str());
    SDL_FreeSurface(s);
  }
}

ProbeScene* runProbe() {
  auto scene = tutu::createSceneWith<ProbeScene>();
  // The layer is the scene's first child. Its pointer is taken before the scene is moved to the
  // director and stays usable only while that scene lives.
  auto* probe = static_cast<ProbeScene*>(scene->children().front().get());
  stage::director().runWithScene(std::move(scene));
  return probe;
}

// The messages listed are those of a single setSceneScale call.
struct ScaleCase {
  bool scaleY;
  bool bannerAllowed;
  int adData;
  std::vector<std::string> sent;
  float expectedScaleY;
  stage::Vec2 expectedAnchor;
};

TEST(SetSceneScale, FollowsTheBannerState) {
  // A 100 pixel banner in a frame 1080 pixels high leaves a scale of 1 - 100/1080, about 0.907.
  // With scaleY set, bannerAllowed no longer matters: only "showAd" is sent, and the anchor moves
  // to the bottom left even when the banner height is 0.
  const ScaleCase cases[] = {
      {false, false, 0, {}, 1.0f, {0.5f, 0.5f}},
      {false, true, 0, {"loadAdMobBanner"}, 1.0f, {0.5f, 0.5f}},
      {true, false, 100, {"showAd"}, 1.0f - 100.0f / 1080.0f, {0, 0}},
      {true, true, 0, {"showAd"}, 1.0f, {0, 0}},
  };
  for (const auto& c : cases) {
    GameHarness game(GameHarness::Options{.launch = false, .frameWidth = 1620, .frameHeight = 1080});
    tutu::write(tutu::keys::scaleY, c.scaleY);
    tutu::write(tutu::keys::bannerAllowed, c.bannerAllowed);
    tutu::write(tutu::keys::adData, c.adData);
    auto layer = tutu::createLayer<ProbeScene>();
    // Cleared after the layer is made, so that only messages from the two calls below are
    // compared.
    game.clearHostLog();
    layer->setSceneScale(layer.get());
    // The second call shows that the scale is set, not multiplied: 0.907 must not shrink to about
    // 0.823. The messages, however, go out again each time.
    layer->setSceneScale(layer.get());
    std::vector<std::string> twice = c.sent;
    twice.insert(twice.end(), c.sent.begin(), c.sent.end());
    EXPECT_EQ(game.hostMessageNames(), twice) << c.scaleY << c.bannerAllowed;
    EXPECT_FLOAT_EQ(layer->scaleY(), c.expectedScaleY);
    EXPECT_FLOAT_EQ(layer->scaleX(), 1.0f);
    EXPECT_EQ(layer->anchorPoint(), c.expectedAnchor);
    if (!c.scaleY && c.bannerAllowed) {
      EXPECT_EQ(game.hostLog().front().params, (stage::Bridge::Params{{"bundleid", "loadADMob"}}));
    }
  }
}

TEST(SetSceneScale, TheSqueezedSceneLeavesTheBannerStripFreeAtTheTop) {
  GameHarness game(GameHarness::Options{.launch = false, .frameWidth = 1620, .frameHeight = 1080});
  tutu::write(tutu::keys::scaleY, true);
  tutu::write(tutu::keys::adData, 100);
  ProbeScene* probe = runProbe();
  // Pixels count down from the top of the frame while design points count up from the bottom. The
  // layer's lower edge therefore lands at 1080 and its top edge at 100, just under the banner.
  const stage::Affine toPixels = stage::director().view().designToPixels() * probe->nodeToWorldTransform();
  EXPECT_NEAR(toPixels.apply(stage::Vec2{0, 640}).y, 100, 0.01);  // the layer's top edge, in pixels
  EXPECT_NEAR(toPixels.apply(stage::Vec2{0, 0}).y, 1080, 0.01);
}

TEST(Skeleton, AFailedInitCreatesNothing) {
  GameHarness game(GameHarness::Options{.launch = false});
  ProbeScene::failInit = true;
  EXPECT_EQ(tutu::createSceneWith<ProbeScene>(), nullptr);
  // Lowered before the next creation, and reached even if the check above fails, since EXPECT does
  // not leave the test.
  ProbeScene::failInit = false;
  EXPECT_NE(tutu::createSceneWith<ProbeScene>(), nullptr);
}

TEST(TouchGate, ATouchBegunWhileClosedIsNotClaimedAndANewSceneOpensIt) {
  GameHarness game(GameHarness::Options{.launch = false});
  ProbeScene* probe = runProbe();
  probe->disableSceneTouch();
  // The refused "began" settles the whole touch: its moves and its end are not delivered, although
  // the gate opens halfway.
  game.touchBegin({100, 100});
  game.touchMove({120, 100});
  probe->enableSceneTouch();  // opening mid-touch does not hand over the touch
  game.touchMove({140, 100});
  game.touchEnd({140, 100});
  EXPECT_EQ(probe->log, (std::vector<std::string>{"began"}));

  probe->disableSceneTouch();
  // Creating a second layer opens the gate that the first one closed, so the gate is shared
  // between layers rather than kept by each.
  auto another = tutu::createLayer<ProbeScene>();
  EXPECT_TRUE(probe->isSceneTouchEnable());
}

TEST(SoundButton, WithTheGateClosedAPressAnimatesAndChangesNothing) {
  GameHarness game(GameHarness::Options{.launch = false});
  tutu::write(tutu::keys::soundState, true);
  ProbeScene* probe = runProbe();
  probe->disableSceneTouch();
  game.tap("soundButton");
  // The press still reaches the button and starts its animation; only the switching of the music
  // depends on the gate.
  EXPECT_GT(probe->soundButton()->numberOfRunningActions(), 0u);
  EXPECT_TRUE(tutu::read(tutu::keys::soundState));
  EXPECT_TRUE(probe->isMusicOn());
  EXPECT_FLOAT_EQ(game.audio().musicVolume(), 1.0f);
}

TEST(SoundButton, APressSwitchesMusicOffAndOnForGood) {
  GameHarness game(GameHarness::Options{.launch = false});
  tutu::write(tutu::keys::soundState, true);
  ProbeScene* probe = runProbe();
  probe->playbackGroundMusic("bg.mp3");
  game.tap("soundButton");
  EXPECT_FALSE(tutu::read(tutu::keys::soundState, true));
  EXPECT_FLOAT_EQ(game.audio().musicVolume(), 0.0f);
  // Switching off sets the volume to 0 instead of stopping the track, so switching on needs only
  // the volume back.
  EXPECT_TRUE(game.audio().isMusicPlaying());  // the track runs on, silently
  game.advance(0.5);
  game.tap("soundButton");
  EXPECT_TRUE(tutu::read(tutu::keys::soundState));
  EXPECT_FLOAT_EQ(game.audio().musicVolume(), 1.0f);
}

// The setting is read when a track is asked for, so none starts at all, unlike a press during
// play, which only silences it.
TEST(Music, MusicOffStartsNoTrackAndEffectsStillPlayAtFullGain) {
  GameHarness game(GameHarness::Options{.launch = false});
  tutu::write(tutu::keys::soundState, false);
  ProbeScene* probe = runProbe();
  probe->playbackGroundMusic("bg.mp3");
  EXPECT_FALSE(game.audio().isMusicPlaying());
  probe->playEffect("sounds/selection.mp3");
  const auto effects = game.audio().recordsOf("playEffect");
  // Stops the test when no effect was recorded, as effects[0] below would then read past the end.
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_FLOAT_EQ(effects[0].value, 1.0f);
}

TEST(Music, ShowAndHideBeforeTheButtonExistsDoNothing) {
  GameHarness game(GameHarness::Options{.launch = false});
  auto layer = tutu::createLayer<ProbeScene>();  // not entered: no button yet
  layer->hideSoundBtn();
  layer->showSoundBtn();
  EXPECT_EQ(layer->soundButton(), nullptr);
}

TEST(CollectData, AVideoWatchedWhileTheSceneRunsIsSeenAtTheNextPoll) {
  GameHarness game;
  ProbeScene* probe = runProbe();
  bool unlocked = false;
  int polls = 0;
  // The callback runs once immediately and then every 0.2 seconds, which is six frames of 1/30
  // second.
  probe->startCollectingData(
      [&] {
        ++polls;
        unlocked = tutu::read(tutu::keys::kVideoViewed[0]);
      },
      0.2f);
  EXPECT_EQ(polls, 1);  // at once, when the scene is made
  // The reply only changes the stored setting. The callback is not called for it, so the scene
  // learns of the video at its next poll: not after five frames, but at the sixth.
  game.reply("returnFromUnity", {{"bundleid", "10"}});
  game.step(5);
  EXPECT_FALSE(unlocked);
  game.step();  // 0.2 s
  EXPECT_TRUE(unlocked);
  EXPECT_EQ(polls, 2);
  // Finding the video viewed does not end the polling; it stays scheduled.
  EXPECT_TRUE(probe->isScheduled(ProbeScene::kCollectDataKey));
}

TEST(Effects, PlayAnimationShowsThePicturesInOrderOrReversed) {
  for (bool reverse : {false, true}) {
    GameHarness game(GameHarness::Options{.launch = false});
    ProbeScene* probe = runProbe();
    const std::string prefix = (game.dataFolder() / "clap").string() + "/";
    writeFrames(prefix, 23);
    auto* sprite = probe->add(stage::Sprite::create("black.png"));
    probe->playAnimation(sprite, 23, prefix, 0.1f, 1, reverse);
    std::vector<std::string> seen;
    // At 0.1 seconds a picture lasts three frames, so 23 pictures take 69; three more would reveal
    // a picture shown after the last.
    for (int i = 0; i < 23 * 3 + 3; ++i) {
      // Repeats in a row are dropped, leaving one entry for each change of picture.
      if (seen.empty() || seen.back() != sprite->picture()) seen.push_back(sprite->picture());
      game.step();
    }
    std::vector<std::string> expected;
    // Reversed, the pictures run from 22 down to 0, as 22 - i gives 22 for the first.
    for (int i = 0; i < 23; ++i) expected.push_back(prefix + std::to_string(reverse ? 22 - i : i) + ".png");
    // The sprite starts on its own picture; the animation then walks the frames once.
    ASSERT_GE(seen.size(), 2u);
    // The first entry is skipped because it is "black.png", seen before the animation sets a
    // picture.
    EXPECT_EQ(std::vector<std::string>(seen.begin() + 1, seen.end()), expected) << reverse;
  }
}

}  // namespace
