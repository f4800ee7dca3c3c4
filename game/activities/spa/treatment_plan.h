// The spa treatment as data: the nine tool uses in order, the step buttons that bring
// their tools, where each tool lives and how it is held, and how each use finishes.
// The scene walks these tables; it has no branch per tool.
#pragma once

#include <array>
#include <cstddef>

#include "game/activities/spa/spa_assets.h"
#include "stage/base/geometry.h"

namespace tutu::spa {

// The tool uses in treatment order.
enum class Tool { Soap, FirstShower, FirstTowel, MaskBrush, SecondShower, SecondTowel, Tweezers, LotionBrush, Steamer };
inline constexpr std::size_t kToolCount = 9;
constexpr std::size_t index(Tool t) { return static_cast<std::size_t>(t); }

// What a rub step with the tool does.
enum class Handling {
  RubToFull,  // raise a face layer to full (soap, mask brush)
  Shower,     // reaching the face is enough
  Towel,      // dry the water drops away
  Tweezers,   // pluck one pimple at a time
  Lotion,     // raise every lotion spot the brush touches
  Tap,        // the steamer only needs a tap
};

struct ToolUse {
  Tool tool;
  Handling handling;
  const char* trayNode;   // touched to pick the tool up
  const char* heldNode;   // follows the finger: the same node, or its "in the hand" double
  int heldFrame;          // "spa.csb" holds this frame while the tool is held
  stage::Vec2 home;       // where the held node goes back to
  const char* idle;       // the tool's idle loop on the tray
  const char* faceLayer;  // rubbed to full, or rinsed away by a shower
  const char* rubSound;   // looped while it rubs the face
};

inline constexpr std::array<ToolUse, kToolCount> kTreatmentPlan = {{
    {Tool::Soap, Handling::RubToFull, "soap", "soap", 70, {529.35f, 105.89f}, "soapAni", "foam", spa_assets::rubbing},
    {Tool::FirstShower, Handling::Shower, "shower", "shower", 220, {590.37f, 107.87f}, "showerAni", "foam", nullptr},
    {Tool::FirstTowel,
     Handling::Towel,
     "towel",
     "towel1",
     560,
     {566.18f, 183.16f},
     "towelAni",
     "waterDrops",
     spa_assets::towel},
    {Tool::MaskBrush,
     Handling::RubToFull,
     "brush",
     "brush",
     710,
     {586.42f, 198.44f},
     "brushAni",
     "mask",
     spa_assets::rubbing},
    {Tool::SecondShower, Handling::Shower, "shower", "shower", 220, {590.37f, 107.87f}, "showerAni", "mask", nullptr},
    {Tool::SecondTowel,
     Handling::Towel,
     "towel",
     "towel1",
     560,
     {566.18f, 183.16f},
     "towelAni",
     "waterDrops",
     spa_assets::towel},
    {Tool::Tweezers,
     Handling::Tweezers,
     "pRemover",
     "pRemover",
     870,
     {566.54f, 61.3f},
     "pRemoverAni1",
     nullptr,
     nullptr},
    {Tool::LotionBrush,
     Handling::Lotion,
     "lotionBrush",
     "lotionBrush1",
     1130,
     {264, 234},
     "brushAni1",
     nullptr,
     spa_assets::lotion},
    {Tool::Steamer, Handling::Tap, "steamer", "steamer", 1280, {}, "steamerAni", nullptr, nullptr},
}};

constexpr const ToolUse& use(Tool t) { return kTreatmentPlan[index(t)]; }

// A step button brings its tool onto the tray. Buttons 2 and 3 serve twice: the rinse
// phase says which time.
struct StepButton {
  int button;      // 1..5
  int rinsePhase;  // 0: any phase
  Tool tool;
  const char* arrival;
  const char* voice;  // said when the tool is ready; null: nothing
  int barFrame;       // "spaBtns.csb" rests on this frame once the button is used
};

inline constexpr std::array<StepButton, 7> kStepButtons = {{
    {1, 0, Tool::Soap, "soapCome", nullptr, 50},
    {3, 1, Tool::FirstShower, "showerCome", spa_assets::showerReady, 50},
    {2, 1, Tool::FirstTowel, "towelCome", spa_assets::towelReady, 50},
    {4, 0, Tool::MaskBrush, "maskCome", spa_assets::maskReady, 50},
    {3, 2, Tool::SecondShower, "showerCome", spa_assets::showerReady, 50},
    {2, 2, Tool::SecondTowel, "towelCome", spa_assets::towelReady, 50},
    {5, 0, Tool::Steamer, "steamerCome", nullptr, 0},
}};
inline constexpr int kStepButtonCount = 5;
inline constexpr double kToolArrivalSeconds = 1.2;

// The step button that brings a tool, or null for the tools that follow on their own.
constexpr const StepButton* stepButtonFor(Tool t) {
  for (const StepButton& b : kStepButtons)
    if (b.tool == t) return &b;
  return nullptr;
}

// How a finished use hands over: the step button it enables (with the rinse phase it
// sets), or the tweezers that come next without a button.
struct Finish {
  Tool tool;
  const char* voice;      // said as the finish starts; null: nothing
  const char* departure;  // the tool leaves the tray
  const char* reaction;   // the dancer's happy sound after "express"; null: she only waits
  double waitAfter;       // after the reaction (or the departure)
  int enablesStep;        // 0: none
  int rinsePhase;         // 0: unchanged
  bool bringsTweezers;
};

inline constexpr double kReactionSeconds = 2.0;
inline constexpr std::array<Finish, 5> kFinishes = {{
    {Tool::Soap, spa_assets::soapDone, "soapGo", spa_assets::expression2, kReactionSeconds, 3, 0, false},
    {Tool::FirstTowel, nullptr, "towelGo", spa_assets::expression4, kReactionSeconds, 4, 0, false},
    {Tool::MaskBrush, nullptr, "maskGo", spa_assets::expression1, kReactionSeconds, 3, 2, false},
    {Tool::SecondTowel, nullptr, "towelGo", spa_assets::expression3, kReactionSeconds, 0, 0, true},
    {Tool::LotionBrush, nullptr, "removerGo", nullptr, 1.3, 5, 0, false},
}};

constexpr const Finish* finishFor(Tool t) {
  for (const Finish& f : kFinishes)
    if (f.tool == t) return &f;
  return nullptr;
}

// The dancer's reaction at the end of each shower.
constexpr const char* showerReaction(Tool t) {
  return t == Tool::FirstShower ? spa_assets::expression5 : spa_assets::expression6;
}

// Rub thresholds: a layer rubbed to full completes on the step that finds it above 229;
// the water drops are dry on the step that finds them below 21.
inline constexpr int kFullAbove = 229;
inline constexpr int kDryBelow = 21;

inline constexpr int kPimpleCount = 3;
inline constexpr double kReturnSeconds = 0.2;

// Timings of the timed sequences, in seconds.
namespace timing {
inline constexpr double introWait = 1.0;
inline constexpr double barArrives = 1.4;
inline constexpr double showerStarts = 1.0;
inline constexpr double rinse = 4.1;
inline constexpr double rinseWait = 4.5;
inline constexpr double afterWater = 0.5;
inline constexpr double beforeReaction = 0.5;
inline constexpr double pluckSound = 0.1666;
inline constexpr double pluck = 1.0;
inline constexpr double afterPluck = 0.6;
inline constexpr double tweezersArrive = 1.0;
inline constexpr double steamStarts = 2.333;
inline constexpr double steamFade = 6.0;
inline constexpr double steaming = 7.0;
inline constexpr double beforeNextShakes = 1.5;
}  // namespace timing

}  // namespace tutu::spa
