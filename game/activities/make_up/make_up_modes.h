// The make-up as data: the six categories of the table, and the five ways of putting
// make-up on that share four tools. The scene walks these tables with one piece of code.
#pragma once

#include <array>
#include <cstddef>

#include "game/activities/make_up/make_up_assets.h"
#include "stage/base/geometry.h"

namespace tutu::make_up {

// ---- categories and the item grid ----

inline constexpr int kCategoryCount = 6;
inline constexpr int kPageCount = 2;
inline constexpr int kSlotsPerPage = 4;
inline constexpr int kStoneCategory = 4;

struct Category {
  const char* name;        // in the icons' node names: "icon_<name>_<n>"
  const char* iconFolder;  // icon n is iconFolder + n + ".png"
};

// Indexed by the category button's number ("btn0".."btn5").
inline constexpr std::array<Category, kCategoryCount> kCategories = {{
    {"blush", make_up_assets::blushIcons},
    {"lipstick", make_up_assets::lipstickIcons},
    {"gloss", make_up_assets::glossIcons},
    {"shadow", make_up_assets::shadowIcons},
    {"stones", make_up_assets::stoneIcons},
    {"lashes", make_up_assets::lashIcons},
}};

// The order the icons are tested in when a touch begins.
inline constexpr std::array<int, kCategoryCount> kIconTestOrder = {0, 1, 2, 5, 3, 4};

// The grid's column, top to bottom.
inline constexpr std::array<stage::Vec2, kSlotsPerPage> kSlots = {{{803, 477}, {803, 365}, {803, 253}, {803, 140}}};

// ---- the application modes ----

enum class Mode { Lashes, EyeShadow, Lipstick, Gloss, Blush };
inline constexpr std::size_t kModeCount = 5;
constexpr std::size_t index(Mode m) { return static_cast<std::size_t>(m); }

// How a finished step hands back: the eyes wait a moment before she speaks; the lips and
// the cheeks speak at once and add a "lovely" line.
enum class Finale { EyesWaitThenSpeak, SpeakThenAdmire };

// A make-up layer under "girl" given a new picture (folder + n) and opacity when an item is
// picked; a null folder keeps the layout's own picture (her own lashes or lips).
struct LayerLoad {
  const char* layer;
  const char* folder;
  int opacity;
};
// A layer's change on one rub step, or its value once the step is finished.
struct LayerChange {
  const char* layer;
  int value;
};

inline constexpr std::size_t kMaxLayers = 4;

struct ModeRule {
  Mode mode;
  int category;                        // the category whose items arm it
  const char* tool;                    // the tool node on the table
  stage::Vec2 home;                    // where that tool lies and goes back to
  std::array<const char*, 2> targets;  // areas on her face; the tool on any of them rubs
  const char* hint;                    // the hand's way from the table to the face
  const char* rubSound;                // looped while it rubs
  const char* toolFolder;              // the tool takes the item's picture; null: its own
  std::array<LayerLoad, kMaxLayers> loads;
  const char* counter;  // the layer whose opacity measures the progress
  std::array<LayerChange, kMaxLayers> perStep;
  std::array<LayerChange, kMaxLayers> finished;
  const char* voice;
  const char* jingle;
  Finale finale;
  bool closesEyes;  // she shuts her eyes while the tool is held
};

namespace a = make_up_assets;

// "lipss1" gets the new lip shine like "lipss1_0" and fades in with it from 0: raising an
// already opaque 8-bit layer by one on every rub step would wrap it round to transparent.
inline constexpr std::array<ModeRule, kModeCount> kModes = {{
    {Mode::Lashes,
     5,
     "eyeLiner",
     {464.65f, 80.13f},
     {"dummy1", "dummy2"},
     "handArrowMove1",
     a::eyeRub,
     nullptr,
     {{{"lashes_0", a::lashes, 0}, {"lashes", nullptr, 255}}},
     "lashes_0",
     {{{"lashes_0", +1}, {"lashes", -1}}},
     {{{"lashes_0", 255}, {"lashes", 0}}},
     a::lashesVoice,
     a::lashesJingle,
     Finale::EyesWaitThenSpeak,
     false},
    {Mode::EyeShadow,
     3,
     "brush",
     {367.14f, 70.29f},
     {"dummy1", "dummy2"},
     "handArrowMove1",
     a::eyeRub,
     nullptr,
     {{{"eyeShadow", a::shadowOpen, 0}, {"shadowClose", a::shadowClosed, 0}}},
     "shadowClose",
     {{{"eyeShadow", +1}, {"shadowClose", +1}}},
     {{{"eyeShadow", 255}, {"shadowClose", 255}}},
     a::shadowVoice,
     a::shadowJingle,
     Finale::EyesWaitThenSpeak,
     true},
    {Mode::Lipstick,
     1,
     "lipStick",
     {255.34f, 110.38f},
     {"dummy3", nullptr},
     "handArrowMove2",
     a::lipRub,
     a::lipstickTool,
     {{{"lipss_0", a::lipstick, 0}, {"lipss1_0", a::lipShine, 0}, {"lipss1", a::lipShine, 0}, {"lipss", nullptr, 255}}},
     "lipss_0",
     {{{"lipss_0", +1}, {"lipss1_0", +1}, {"lipss1", +1}, {"lipss", -1}}},
     {{{"lipss_0", 255}, {"lipss1", 255}, {"lipss1_0", 255}, {"lipss", 0}}},
     a::lipsVoice,
     a::lipsJingle,
     Finale::SpeakThenAdmire,
     false},
    {Mode::Gloss,
     2,
     "lipStick",
     {255.34f, 110.38f},
     {"dummy3", nullptr},
     "handArrowMove2",
     a::lipRub,
     a::glossTool,
     {{{"lipss_0", a::gloss, 0},
       {"lipss1_0", a::glossShine, 0},
       {"lipss1", a::glossShine, 0},
       {"lipss", nullptr, 255}}},
     "lipss_0",
     {{{"lipss_0", +1}, {"lipss1_0", +1}, {"lipss1", +1}, {"lipss", -1}}},
     {{{"lipss_0", 255}, {"lipss1", 255}, {"lipss1_0", 255}, {"lipss", 0}}},
     a::glossVoice,
     a::glossJingle,
     Finale::SpeakThenAdmire,
     false},
    {Mode::Blush,
     0,
     "foam",
     {571.52f, 101.36f},
     {"dummy4", nullptr},
     "handArrowMove3",
     a::blushRub,
     nullptr,
     {{{"blushOn", a::blush, 0}}},
     "blushOn",
     {{{"blushOn", +1}}},
     {{{"blushOn", 255}}},
     a::blushVoice,
     a::blushJingle,
     Finale::SpeakThenAdmire,
     false},
}};

constexpr const ModeRule& rule(Mode m) { return kModes[index(m)]; }

// The mode a category's items arm; null for the stones, which need no tool.
constexpr const ModeRule* modeOf(int category) {
  for (const ModeRule& r : kModes)
    if (r.category == category) return &r;
  return nullptr;
}

// The orders the touch handlers look at the modes in.
inline constexpr std::array<Mode, kModeCount> kPickUpOrder = {Mode::Lashes, Mode::EyeShadow, Mode::Blush,
                                                              Mode::Lipstick, Mode::Gloss};
inline constexpr std::array<Mode, kModeCount> kDragOrder = {Mode::Lashes, Mode::EyeShadow, Mode::Lipstick, Mode::Gloss,
                                                            Mode::Blush};
inline constexpr std::array<Mode, kModeCount> kReleaseOrder = kPickUpOrder;

// The make-up layers on the dancer, by their path below her face bone.
inline constexpr std::array<const char*, 11> kFaceLayers = {
    "blushOn",          "shadowBone/lashes", "shadowBone/lashes_0", "shadowBone/eyeShadow",     "lipsBone/lipss",
    "lipsBone/lipss_0", "lipsBone/lipss1",   "lipsBone/lipss1_0",   "eyeBlinkBone/shadowClose", "rightStone",
    "leftStone",
};

// The invisible areas on her face (both eyes, lips, cheeks) the modes aim at.
inline constexpr std::array<const char*, 4> kTargetAreas = {"dummy1", "dummy2", "dummy3", "dummy4"};

// The four tool nodes, each shared by the modes that name it.
inline constexpr std::array<const char*, 4> kToolNodes = {"eyeLiner", "brush", "lipStick", "foam"};

// A step completes on the first on-target move that finds the counter above this.
inline constexpr int kDoneAbove = 209;

// Where the dancer sits: chosen a category she is seen whole; holding a tool, closer.
struct View {
  stage::Vec2 at;
  float scale;
  double seconds;
};
inline constexpr View kTableView{{428.33f, -147.95f}, 0.65f, 0.5};
inline constexpr View kCloseView{{428.33f, -209.95f}, 0.75f, 0.7};

// The stone flies from the grid to her cheek, then waits by the grid for the next one.
inline constexpr stage::Vec2 kStoneLanding{361, 239};
inline constexpr stage::Vec2 kStoneRest{803, 365};

// The animations the scene plays from its layouts' timelines.
namespace anim {
inline constexpr const char* idle = "see";     // the dancer, looped
inline constexpr const char* laugh = "laugh";  // the dancer, once
inline constexpr const char* dance = "dance";  // the dancer, once
inline constexpr const char* buttonsArrive = "animation1";
inline constexpr const char* buttonsInvite = "animation2";  // looped
inline constexpr const char* curtains = "curtainsAni";      // looped
}  // namespace anim

// Frames the timelines hold.
inline constexpr int kButtonsRestFrame = 160;
inline constexpr int kEyesClosedFrame = 9;

namespace timing {
inline constexpr double buttonsWake = 1.5;
inline constexpr double toolReturn = 0.2;
inline constexpr double toolRests = 0.2;
inline constexpr double stoneFlight = 0.5;
inline constexpr double beforeLaugh = 1.2;
inline constexpr double reaction = 3.333;
inline constexpr double beforeVoice = 1.0;
inline constexpr double idleFirst = 1.0;
inline constexpr double idleChoose = 2.0;
inline constexpr double idleRest = 10.0;
}  // namespace timing

inline constexpr float kPulseSeconds = 0.3f, kPulseUp = 1.1f, kPulseDown = 1.0f;

}  // namespace tutu::make_up
