// Audio: the recording backend's log and state, the stand-in that waits for the device,
// and SDL_mixer on the dummy driver playing real MP3 and OGG files without a sound card.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "stage/audio/deferred_audio.h"
#include "stage/audio/recording_audio.h"
#include "stage/audio/sdl_mixer_audio.h"
#include "stage/resource/files.h"
#include "tests/support/stage_driver.h"

using stage::RecordingAudio;
using State = stage::RecordingAudio::EffectState;
namespace fs = std::filesystem;

namespace {

// Holds three audio backends to one contract: effects are reached by non-zero ids, and state
// questions have an answer whether or not sound can be heard. The recording backend is checked by
// its log and by game time, which the stage driver moves on. The deferred one is given calls first
// and a device later, with a recording backend as that device so that the handover can be read
// back. SDL_mixer then plays real files, made once for the suite, on SDL's dummy driver.
TEST(Audio, TheDefaultBackendRecords) {
  // Null stands for no chosen backend, so what audio() gives next is the default.
  stage::setAudio(nullptr);
  EXPECT_NE(dynamic_cast<RecordingAudio*>(&stage::audio()), nullptr);
}

TEST(RecordingAudioTest, KeepsEveryCallWithItsGameTime) {
  tutu::testing::StageDriver driver;
  RecordingAudio audio;
  std::vector<std::string> observed;
  // The observer hears of each call as it is recorded, so its list must match the log in number
  // and order.
  audio.setObserver([&](const RecordingAudio::Record& r) { observed.push_back(r.kind); });

  audio.playMusic("sounds/bg_menu.mp3", true);
  // 30 steps are one second and 15 more make 1.5 s, the times expected in the log below.
  driver.step(30);
  unsigned tap = audio.playEffect("sounds/tap.mp3", false, 1.0f, 0.0f, 0.5f);
  driver.step(15);
  audio.setMusicVolume(0.25f);
  audio.stopMusic();

  const auto& log = audio.records();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].kind, "playMusic");
  EXPECT_EQ(log[0].file, "sounds/bg_menu.mp3");
  EXPECT_TRUE(log[0].loop);
  EXPECT_DOUBLE_EQ(log[0].time, 0.0);
  EXPECT_EQ(log[1].kind, "playEffect");
  EXPECT_EQ(log[1].id, tap);
  // The value of an effect's record is the last argument of playEffect, here 0.5; for a volume
  // change it is the new volume.
  EXPECT_FLOAT_EQ(log[1].value, 0.5f);
  EXPECT_NEAR(log[1].time, 1.0, 1e-9);
  EXPECT_EQ(log[2].kind, "musicVolume");
  EXPECT_FLOAT_EQ(log[2].value, 0.25f);
  EXPECT_NEAR(log[3].time, 1.5, 1e-9);
  EXPECT_EQ(log[3].kind, "stopMusic");
  EXPECT_EQ(observed, (std::vector<std::string>{"playMusic", "playEffect", "musicVolume", "stopMusic"}));
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.25f);
  // Stopping keeps the name of the last music, so the file alone does not tell whether anything
  // plays.
  EXPECT_EQ(audio.musicFile(), "sounds/bg_menu.mp3");
}

TEST(RecordingAudioTest, EffectsAreAddressedByTheirOwnIds) {
  tutu::testing::StageDriver driver;
  RecordingAudio audio;
  unsigned water = audio.playEffect("sounds/water.mp3", true);
  unsigned bubbles = audio.playEffect("sounds/bubbles.mp3", true);
  unsigned tap = audio.playEffect("sounds/tap.mp3");
  EXPECT_GT(water, 0u);
  EXPECT_NE(water, bubbles);
  EXPECT_NE(bubbles, tap);
  EXPECT_NE(water, tap);

  audio.pauseEffect(water);
  audio.stopEffect(tap);
  EXPECT_EQ(audio.effectState(water), State::Paused);
  EXPECT_EQ(audio.effectState(bubbles), State::Playing);
  EXPECT_EQ(audio.effectState(tap), State::Stopped);
  // A paused effect is not among the playing ones, though it can still be resumed.
  EXPECT_EQ(audio.playingEffects(), std::vector<unsigned>{bubbles});

  audio.resumeEffect(tap);  // a stopped effect stays stopped
  audio.resumeEffect(water);
  EXPECT_EQ(audio.effectState(tap), State::Stopped);
  EXPECT_EQ(audio.effectState(water), State::Playing);
  // pauseEffect is given an id only, so the record's file name has to be looked up from the effect
  // that id belongs to.
  EXPECT_EQ(audio.recordsOf("pauseEffect").at(0).file, "sounds/water.mp3");

  audio.stopAllEffects();
  EXPECT_TRUE(audio.playingEffects().empty());
  EXPECT_TRUE(audio.pausedEffects().empty());
  // An id that was never given out reads as Unknown, which keeps it apart from an effect that has
  // ended.
  EXPECT_EQ(audio.effectState(12345), State::Unknown);
}

// What the launch asked for before the device opened is what the device then plays: the
// music at its volume, looping effects still on (paused ones paused), nothing stopped.
TEST(DeferredAudioTest, TheDeviceOpenedAfterTheFirstFramePlaysWhatWasAskedBefore) {
  tutu::testing::StageDriver driver;
  stage::DeferredAudio audio;
  audio.setMusicVolume(0.4f);
  audio.playMusic("sounds/menu.mp3", true);
  const unsigned sparkle = audio.playEffect("sounds/sparkle.mp3", true, 1.0f, 0.0f, 0.5f);
  const unsigned hum = audio.playEffect("sounds/hum.mp3", true);
  const unsigned tap = audio.playEffect("sounds/tap.mp3");
  audio.pauseEffect(hum);
  audio.stopEffect(tap);
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.4f);

  auto device = std::make_unique<RecordingAudio>();
  // Taken before the move, because the deferred audio owns the device afterwards. It is valid for
  // as long as that object keeps the device.
  RecordingAudio& real = *device;
  audio.open(std::move(device));
  EXPECT_TRUE(real.isMusicPlaying());
  EXPECT_EQ(real.musicFile(), "sounds/menu.mp3");
  EXPECT_TRUE(real.musicLoops());
  EXPECT_FLOAT_EQ(real.musicVolume(), 0.4f);
  // Three effects were asked for and one was stopped before the opening, so two are played on the
  // device. The paused one is among them, since it must be there to resume.
  ASSERT_EQ(real.recordsOf("playEffect").size(), 2u) << "the stopped tap is not played late";
  EXPECT_EQ(real.recordsOf("playEffect")[0].value, 0.5f);
  ASSERT_EQ(real.playingEffects().size(), 1u);
  EXPECT_EQ(real.effectFile(real.playingEffects()[0]), "sounds/sparkle.mp3");
  ASSERT_EQ(real.pausedEffects().size(), 1u);
  EXPECT_EQ(real.effectFile(real.pausedEffects()[0]), "sounds/hum.mp3");

  // The ids handed out before the opening still reach their sounds, and later calls pass on.
  audio.resumeEffect(hum);
  audio.stopEffect(sparkle);
  ASSERT_EQ(real.playingEffects().size(), 1u);
  EXPECT_EQ(real.effectFile(real.playingEffects()[0]), "sounds/hum.mp3");
  // An id given after the opening must differ from the earlier ones, or a call meant for an old
  // sound would reach the door.
  const unsigned door = audio.playEffect("sounds/door.mp3");
  EXPECT_NE(door, sparkle);
  EXPECT_NE(door, hum);
  audio.stopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_FALSE(real.isMusicPlaying());
  audio.stopAllEffects();
  EXPECT_TRUE(real.playingEffects().empty());
}

// Real sound files for SDL_mixer, made with sox in a temporary asset root.
class MixerAudio : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tutu-audio-XXXXXX";
    folder_ = ::mkdtemp(pattern);
    for (const char* name : {"tone.mp3", "tone.ogg"}) {
      std::string out = (folder_ / name).string();
      pid_t child = ::fork();
      if (child == 0) {
        // Makes one second of a 440 Hz tone in stereo from no input; sox takes the format from the
        // file's ending. execlp comes back only when the program could not be started.
        execlp("sox", "sox", "-n", "-r", "44100", "-c", "2", out.c_str(), "synth", "1.0", "sine", "440",
               static_cast<char*>(nullptr));
        // Leaves the child at once without exit handlers or flushing the parent's copied buffers.
        // A missing sox is then noticed in SetUp, where the file is not found.
        _exit(127);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
    }
    // A file that exists but cannot be decoded, which fails at another point than a missing one.
    std::ofstream(folder_ / "garbage.mp3") << "not a sound at all";
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  void SetUp() override {
    for (const char* name : {"tone.mp3", "tone.ogg"})
      ASSERT_TRUE(fs::exists(folder_ / name)) << "sox could not make " << name;
    // The root is shared by the whole process, so the old one is kept for TearDown. The root and
    // the driver name must both be in place before a test builds its SdlMixerAudio, since that is
    // when SDL picks its driver.
    previousRoot_ = stage::files().root();
    stage::files().setRoot(folder_.string());
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    stage::files().setRoot(previousRoot_);
    ::unsetenv("SDL_AUDIODRIVER");
  }

  // Static because the files are made once for the suite, before there is any test object.
  static inline fs::path folder_;
  std::string previousRoot_;
};

TEST_F(MixerAudio, PlaysMp3AndOggOnTheDummyDevice) {
  stage::SdlMixerAudio audio;
  ASSERT_TRUE(audio.hasDevice());
  for (const char* file : {"tone.mp3", "tone.ogg"}) {
    SCOPED_TRACE(file);
    // Music and effect both loop, since the tone lasts only a second and could otherwise end
    // before the state is read.
    audio.playMusic(file, true);
    EXPECT_TRUE(audio.isMusicPlaying());
    unsigned id = audio.playEffect(file, true, 1.0f, -0.5f, 0.8f);
    EXPECT_GT(id, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(id));
    audio.pauseEffect(id);
    EXPECT_FALSE(audio.isEffectPlaying(id));
    audio.resumeEffect(id);
    EXPECT_TRUE(audio.isEffectPlaying(id));
    audio.stopEffect(id);
    EXPECT_FALSE(audio.isEffectPlaying(id));
  }
  audio.setMusicVolume(0.3f);
  // The volume must come back as it was set. SDL_mixer keeps whole steps out of 128: 0.3 becomes
  // 38, and 38 / 128 is about 0.297, which this comparison would reject.
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.3f);
  audio.stopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
}

// SDL_mixer stamps a pause with SDL's millisecond clock and reads a stamp of 0 as "not
// paused", so a pause in the clock's first millisecond would neither silence the sound nor
// read as paused. Run in a fresh process, where the mixer's opening starts SDL's clock.
TEST_F(MixerAudio, APauseRightAfterTheMixerOpensIsAPause) {
  // In this style the test binary is started again for the child, instead of going on from a fork
  // of this process and its SDL state.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code says what went wrong: 3 means no device, 1 that the sound still counts as
  // playing after the pause, and 2 that the clock still read 0 once the mixer was open. Only 0
  // passes. The child quits SDL first so that the mixer's opening has to start the clock itself.
  EXPECT_EXIT(
      {
        SDL_Quit();
        stage::SdlMixerAudio audio;
        const bool clockStarted = SDL_GetTicks() != 0;
        const unsigned id = audio.playEffect("tone.ogg", true);
        audio.pauseEffect(id);
        std::exit(!audio.hasDevice() ? 3 : audio.isEffectPlaying(id) ? 1 : !clockStarted ? 2 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(MixerAudio, AStaleIdNeverTouchesTheSoundThatReusedItsChannel) {
  stage::SdlMixerAudio audio;
  ASSERT_TRUE(audio.hasDevice());
  unsigned first = audio.playEffect("tone.ogg", true);
  audio.stopEffect(first);
  unsigned second = audio.playEffect("tone.ogg", true);  // takes the channel `first` left
  EXPECT_NE(first, second);
  // The first id is spent, so pausing or stopping it must do nothing. If ids were plain channel
  // numbers, these calls would silence the second sound.
  audio.pauseEffect(first);
  audio.stopEffect(first);
  EXPECT_TRUE(audio.isEffectPlaying(second));
  audio.stopAllEffects();
  EXPECT_FALSE(audio.isEffectPlaying(second));
}

TEST_F(MixerAudio, MissingFilesAndAMissingDeviceStaySilentButKeepTheContract) {
  {
    // The block closes this mixer before the next one is opened with another driver name.
    stage::SdlMixerAudio audio;
    for (const char* file : {"no-such-sound.mp3", "garbage.mp3"}) {
      SCOPED_TRACE(file);
      unsigned id = audio.playEffect(file);
      // A sound that fails to load still gets a non-zero id, so callers may keep and stop it
      // without asking first.
      EXPECT_GT(id, 0u);
      EXPECT_FALSE(audio.isEffectPlaying(id));
      audio.stopEffect(id);
      audio.playMusic(file, true);
      EXPECT_FALSE(audio.isMusicPlaying());
    }
  }
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // Built after the driver name was changed to one SDL does not know, so opening fails. Ids must
  // still be non-zero and distinct, and music must not claim to play.
  stage::SdlMixerAudio silent;
  EXPECT_FALSE(silent.hasDevice());
  unsigned a = silent.playEffect("tone.mp3");
  unsigned b = silent.playEffect("tone.mp3");
  EXPECT_GT(a, 0u);
  EXPECT_NE(a, b);
  silent.playMusic("tone.mp3", true);
  EXPECT_FALSE(silent.isMusicPlaying());
  silent.stopAllEffects();
}

TEST_F(MixerAudio, MutedStillPlays) {
  stage::SdlMixerAudio muted(0.0f);
  // The effect loops, so the one second tone cannot run out before the check.
  unsigned id = muted.playEffect("tone.mp3", true);
  EXPECT_TRUE(muted.isEffectPlaying(id));  // silent, yet the game's state is the same
}

}  // namespace
