// The washing and grooming as data: the five tools in the order they come, what picking,
// rubbing, finishing and letting go of each one does. The scene walks this table; it has no
// branch per tool.
#pragma once

#include <array>
#include <cstddef>

#include "game/activities/hair_salon/hair_salon_assets.h"
#include "stage/base/geometry.h"

namespace tutu::hair_salon {

enum class Tool { Shampoo, Shower, Towel, Steamer, Comb };
inline constexpr std::size_t kToolCount = 5;
constexpr std::size_t index(Tool t) { return static_cast<std::size_t>(t); }

// The layers whose opacity holds the progress. The scene maps each to its nodes.
enum class HairLayer {
  None,
  Foam,        // "foam" of "girl"
  WaterDrops,  // "waterDrops" of "girl"
  Damp,        // the invisible "dummy": how damp her hair still is
  Combed,      // "hairNew1" of "girl" and of "girlM", rubbed in together
  AllMessy,    // "hairNew" of all four dancers
  AllCombed,   // "hairNew1" of all four dancers
};

struct LayerValue {
  HairLayer layer = HairLayer::None;
  int value = 0;
};

// A step is done when the layer's opacity passes the threshold.
enum class Test { Above, Below, AtLeast };
struct Progress {
  HairLayer layer;
  Test test;
  int threshold;
  bool done(int opacity) const {
    switch (test) {
      case Test::Above:
        return opacity > threshold;
      case Test::Below:
        return opacity < threshold;
      case Test::AtLeast:
        return opacity >= threshold;
    }
    return false;
  }
};

// How the finished tool leaves and how the dancer reacts; "girl" and, when named, "girlM".
struct Finish {
  const char* voice;  // said as the tool leaves; null: nothing
  stage::Vec2 flyTo;  // where the dragged node goes
  double flySeconds;
  double settle;            // the towel lands on the trolley first, then goes off folded
  stage::Vec2 trayAway;     // where the folded towel goes (only when the tool has two nodes)
  const char* girlReacts;   // her animation, once
  const char* girlMReacts;  // null: "girlM" keeps what it plays
  const char* expression;
  const char* girlAfter;  // played looped 3 s later
  int enablesButton;      // the next bar button; 0: the germs come
};

struct WashingTool {
  Tool tool;
  int barButton;           // "btn1".."btn5" of "btns"
  int barFrame;            // the bar rests here once its button is used
  const char* pickedNode;  // touched to pick the tool up
  const char* draggedNode;
  const char* entry;  // root animations
  const char* idle;
  int restFrame;      // the root rests here while the tool is held
  const char* voice;  // said when the tool is ready
  const char* pickSound;
  float pickTurn;                         // degrees the tool turns in the hand
  stage::Vec2 home;                       // where the dragged node rests
  std::array<const char*, 2> loops;       // looped while rubbing
  std::array<const char*, 2> rubEffects;  // kept running while rubbing
  Progress progress;
  std::array<LayerValue, 2> perStep;  // added on every rub step that does not finish
  int dripsStopBelow;                 // the drips from her hair stop once "dummy" is below; 0: never
  std::array<LayerValue, 2> finalValues;
  std::array<const char*, 2> finishStops;
  const char* finishStarts;
  bool completionSound;
  Finish finish;
};

inline constexpr double kToolArrivalSeconds = 1.2;
inline constexpr double kReturnSeconds = 0.2;
inline constexpr double kTurnSeconds = 0.1;
inline constexpr double kReactionSeconds = 3.0;

namespace a = hair_salon_assets;
inline constexpr stage::Vec2 kGone{-279, 172};

inline constexpr std::array<WashingTool, kToolCount> kWashingTools = {{
    {Tool::Shampoo,
     1,
     50,
     "shampoo",
     "shampoo",
     "shampoCome",
     "shampooAni",
     70,
     a::shampooReady,
     a::buttonSound,
     30,
     {172.58f, 163.62f},
     {a::drop, a::shampooing},
     {"drop", "bubbles"},
     {HairLayer::Foam, Test::Above, 229},
     {{{HairLayer::Foam, +1}, {}}},
     0,
     {{{HairLayer::Foam, 255}, {}}},
     {"bubbles", "drop"},
     nullptr,
     true,
     {a::shampooDone, {-120.58f, 220.62f}, 0.8, 0, {}, "dance", "dance", a::expression2, "see", 3}},
    {Tool::Shower,
     3,
     50,
     "shower",
     "shower",
     "showerCome",
     "showerAni",
     170,
     a::showerReady,
     a::buttonSound,
     0,
     {124.9f, 156.26f},
     {a::shower, nullptr},
     {"showerDrops", nullptr},
     {HairLayer::Foam, Test::Below, 11},
     {{{HairLayer::Foam, -1}, {HairLayer::WaterDrops, +1}}},
     0,
     {{{HairLayer::Foam, 0}, {HairLayer::WaterDrops, 255}}},
     {"showerDrops", nullptr},
     nullptr,
     true,
     {a::showerDone, kGone, 0.8, 0, {}, "dance", "dance", a::expression6, "see", 2}},
    {Tool::Towel,
     2,
     50,
     "towel",
     "towel1",
     "towelCome",
     "towelAni",
     270,
     a::towelReady,
     a::buttonSound,
     0,
     {174.87f, 202.96f},
     {a::towel, nullptr},
     {nullptr, nullptr},
     {HairLayer::WaterDrops, Test::Below, 21},
     {{{HairLayer::WaterDrops, -1}, {}}},
     0,
     {{{HairLayer::WaterDrops, 0}, {}}},
     {nullptr, nullptr},
     "watterFall",
     false,
     {nullptr, {174.87f, 202.96f}, 0.2, 0.2, {-274.87f, 202.96f}, "express", nullptr, a::expression7, "breathing", 4}},
    {Tool::Steamer,
     4,
     50,
     "steamer",
     "steamer",
     "steamerCome",
     "steamerAni",
     370,
     a::dryerReady,
     a::buttonSound,
     0,
     {207.37f, 180.47f},
     {a::steamer, nullptr},
     {"steam", nullptr},
     {HairLayer::Damp, Test::Below, 31},
     {{{HairLayer::Damp, -1}, {}}},
     120,
     {{{HairLayer::Damp, 0}, {}}},
     {"watterFall", nullptr},
     nullptr,
     true,
     {a::dryerDone, kGone, 0.8, 0, {}, "dance", "dance", a::expression8, "see", 5}},
    {Tool::Comb,
     5,
     0,
     "comb",
     "comb",
     "combCome",
     "combAni",
     470,
     a::combReady,
     a::germKilled,
     0,
     {170.97f, 268.22f},
     {a::combing, nullptr},
     {"hairFall", nullptr},
     {HairLayer::Combed, Test::AtLeast, 255},
     {{{HairLayer::Combed, +1}, {}}},
     0,
     {{{HairLayer::AllMessy, 0}, {HairLayer::AllCombed, 255}}},
     {"hairFall", nullptr},
     nullptr,
     true,
     {a::combDone, kGone, 0.8, 0, {}, "dance", "dance", a::expression2, "see", 0}},
}};

constexpr const WashingTool& washingTool(Tool t) { return kWashingTools[index(t)]; }

// Touches test the bar buttons and tools in the order the child meets them.
inline constexpr std::array<Tool, kToolCount> kTouchOrder = {Tool::Shampoo, Tool::Shower, Tool::Towel, Tool::Steamer,
                                                             Tool::Comb};

}  // namespace tutu::hair_salon
