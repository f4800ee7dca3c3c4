// The hospital visit as data: the nine tools in treatment order and, for each step, the
// beats of its timed sequence (a wait, then what happens). The scene walks these tables;
// only the two dragged tools (the cotton stick and the ice pack) have code of their own.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "game/activities/hospital/hospital_assets.h"
#include "stage/base/geometry.h"

namespace tutu::hospital {

enum class Tool { Shower, SticksBox, Bottle, Stick, IcePack, XRay, Tube, Cuff, Ball, None };
inline constexpr std::size_t kToolCount = 9;
constexpr std::size_t index(Tool t) { return static_cast<std::size_t>(t); }

// The tools' node names, in treatment order.
inline constexpr std::array<const char*, kToolCount> kToolNodes = {"shower", "sticksBox", "bottle", "stick", "icePack",
                                                                   "xRay",   "tube",      "bp",     "ball"};

// Something a beat does besides animations and sounds.
enum class Effect {
  None,
  WashFirstRashes,  // the shower washes the rash off wounds 1 and 2
  WashThirdRash,    // and then off wound 3
  SootheSwelling,   // the red bump fades under the ice pack
  ShineStars,       // the sparkle over the dancer starts again
  Burst,            // the completion burst starts again
  BallPressed,      // the ball asks for its next press, or the treatment is done
};

// One moment of a step's sequence, done in this order after waiting `after` seconds:
// stop every sound, play the animations, the effect, the sounds, point the hand, enable
// the next tool.
struct Beat {
  double after = 0;
  bool stopSounds = false;
  const char* animation = nullptr;  // on "hospital.csb"
  bool loop = false;
  const char* girl = nullptr;  // on "girlForHospital.csb", always looped
  Effect effect = Effect::None;
  const char* sound = nullptr;
  bool soundLoops = false;
  const char* voice = nullptr;
  bool showsHand = false;
  stage::Vec2 hand{};
  Tool enables = Tool::None;
};

namespace a = hospital_assets;

// The dancer's looks.
inline constexpr const char* kSee = "see";
inline constexpr const char* kSeeCuff = "see1";
inline constexpr const char* kSeeRelieved = "see2";

inline constexpr Beat kIntro[] = {
    {.after = 1.0, .animation = "toolsCome", .girl = kSee},
    {.after = 1.4, .animation = "showerAni", .loop = true, .enables = Tool::Shower},
};

inline constexpr Beat kShower[] = {
    {.animation = "showerMove", .voice = a::letsMakeItBetter},
    {.sound = a::spray, .soundLoops = true},
    {.after = 0.5, .effect = Effect::WashFirstRashes, .voice = a::feelsNice},
    {.after = 3.06, .effect = Effect::WashThirdRash},
    {.after = 2.6 + 0.5, .stopSounds = true, .effect = Effect::ShineStars, .sound = a::stars, .voice = a::allBetter},
    {.after = 1.5, .animation = "stickBoxAni", .loop = true, .enables = Tool::SticksBox},
};

inline constexpr Beat kSticksBox[] = {
    {.animation = "stickCome"},
    {.after = 1.2, .voice = a::sticksReady, .showsHand = true, .hand = {644, 254}, .enables = Tool::Bottle},
};

inline constexpr Beat kBottle[] = {
    {.animation = "dropOnStick"},
    {.after = 2.5, .animation = "stickAni", .loop = true, .enables = Tool::Stick},
};

// The stick has cleaned the three wounds and goes back to the tray first (see kStickHome).
inline constexpr Beat kStickDone[] = {
    {.after = 0.2, .animation = "toolsGo"},
    {.after = 1.0, .animation = "icePacketCome"},
    {.after = 1.0, .animation = "packetAni", .loop = true, .enables = Tool::IcePack},
};

inline constexpr Beat kIcePackOnHead[] = {
    {.animation = "packetApply", .sound = a::ice, .soundLoops = true, .voice = a::feelsNice},
    {.girl = kSeeRelieved},
    {.after = 1.5, .effect = Effect::SootheSwelling},
    {.after = 4.0, .stopSounds = true},
    {.after = 0.5, .girl = kSee, .effect = Effect::ShineStars, .sound = a::stars, .voice = a::allBetter},
    {.after = 0.5, .animation = "xRayCome"},
    {.after = 1.0, .showsHand = true, .hand = {527, 290}, .enables = Tool::XRay},
};

inline constexpr Beat kXRay[] = {
    {.sound = a::xRay, .soundLoops = true},
    {.animation = "xRayAni"},
    {.after = 2.1666, .stopSounds = true, .animation = "tubeCome"},
    {.after = 1.0, .voice = a::letsMakeItBetter, .showsHand = true, .hand = {727, 361}, .enables = Tool::Tube},
};

inline constexpr Beat kTube[] = {
    {.animation = "tubeApply"},
    {.after = 5.1666, .effect = Effect::Burst, .sound = a::completion},
    {.after = 1.0, .animation = "xrayGo", .voice = a::allBetter},
    {.after = 1.0, .animation = "bpCome"},
    {.after = 1.0, .showsHand = true, .hand = {528, 139}, .enables = Tool::Cuff},
};

// Where the hand shows the pump ball, for each of its presses.
inline constexpr stage::Vec2 kBallHint{162, 280};

inline constexpr Beat kCuff[] = {
    {.animation = "bpClick", .girl = kSeeCuff},
    {.after = 1.0, .showsHand = true, .hand = kBallHint, .enables = Tool::Ball},
};

inline constexpr Beat kBall[] = {
    {.animation = "bpAni", .sound = a::pump, .soundLoops = true},
    {.after = 3.6666, .stopSounds = true},
    {.after = 3.0, .effect = Effect::Burst, .sound = a::completion},
    {.after = 0.6666, .effect = Effect::BallPressed},
};

// A tool that answers a tap: the frame "hospital.csb" holds while its step starts (-1: the
// timeline runs on) and the step's sequence.
struct TapStep {
  Tool tool;
  int holdsFrame;
  std::span<const Beat> beats;
};

inline constexpr std::array<TapStep, 7> kTapSteps = {{
    {Tool::Shower, 70, kShower},
    {Tool::SticksBox, 330, kSticksBox},
    {Tool::Bottle, 420, kBottle},
    {Tool::XRay, -1, kXRay},
    {Tool::Tube, -1, kTube},
    {Tool::Cuff, -1, kCuff},
    {Tool::Ball, -1, kBall},
}};

// Every sequence of the visit, for whoever needs to walk them all.
inline constexpr std::array<std::span<const Beat>, 10> kEverySequence = {{
    kIntro,
    kShower,
    kSticksBox,
    kBottle,
    kStickDone,
    kIcePackOnHead,
    kXRay,
    kTube,
    kCuff,
    kBall,
}};

// The dragged tools: the frame held while one is in the hand, its place on the tray, and
// the loop it plays there.
inline constexpr int kStickHeldFrame = 510;
inline constexpr stage::Vec2 kStickHome{501.63f, 88.41f};
inline constexpr const char* kStickIdle = "stickAni";
inline constexpr int kIcePackHeldFrame = 660;
inline constexpr stage::Vec2 kIcePackHome{487.59f, 113.1f};
inline constexpr const char* kIcePackIdle = "packetAni";
inline constexpr stage::Vec2 kIcePackHint{494, 505};
inline constexpr double kReturnSeconds = 0.2;

// The three wounds and the cotton stick's rub: each move over a wound lowers it by one; a
// wound found below this is clean.
inline constexpr int kWoundCount = 3;
inline constexpr int kCleanBelow = 31;

// The wash, the ice and the pump.
inline constexpr double kWashSeconds = 2.8;
inline constexpr double kSootheSeconds = 4.5;
inline constexpr int kBallPressesNeeded = 3;
// After the third press the cuff and the ball go.
inline constexpr const char* kBallDone = "bpDone";
inline constexpr float kNextShakeX = 10, kNextShakeY = 5, kNextShakeSeconds = 0.5f;

// The rewarded video that opens the way on ("callUnityAd10"), and how often its flag is read
// while it is not yet set.
inline constexpr int kNextVideo = 10;
inline constexpr float kVideoPollSeconds = 0.2f;

}  // namespace tutu::hospital
