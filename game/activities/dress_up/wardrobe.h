// The wardrobe as data: the five categories of clothing, where their icons, previews and
// worn pictures come from, which layers of the dancer wear them, how she reacts, and the
// slots of the item grid. The scene walks these tables; it has no branch per category.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "game/activities/dress_up/dress_up_assets.h"
#include "protocol/settings_keys.h"
#include "stage/base/geometry.h"

namespace tutu::dress_up {

inline constexpr int kCategoryCount = 5;
inline constexpr int kItemsPerCategory = 8;
inline constexpr int kSlotsPerPage = 4;
inline constexpr int kPageCount = kItemsPerCategory / kSlotsPerPage;

// A clothing layer on the dancer, by its bone chain below "girl", and the folder of its
// pictures ("<folder><n>.png").
struct WornLayer {
  const char* path = nullptr;
  const char* folder = nullptr;
  bool shownWhenWorn = false;  // false: the layer keeps whatever visibility it has
};

struct Category {
  const char* name;         // for the icons' node names ("icon_<name>_<n>")
  const char* iconFolder;   // the grid's icons
  const char* previewNode;  // the picture that flies to the dancer
  const char* previewFolder;
  stage::Vec2 previewTarget;  // where it flies to
  std::array<WornLayer, 4> layers;
  const char* voice;  // said when the item is on
  const char* sound;
  const char* dance;    // played once
  double danceSeconds;  // before she goes back to her idle loop
  const IntKey* key;    // the pick is remembered under it; null: not remembered

  std::span<const WornLayer> wornLayers() const {
    std::size_t n = 0;
    while (n < layers.size() && layers[n].path) ++n;
    return {layers.data(), n};
  }
};

namespace keys {
inline constexpr IntKey earRings{"earRings"};
inline constexpr IntKey dress{"dress"};
inline constexpr IntKey firak{"firak"};
inline constexpr IntKey shoes{"shoes"};
}  // namespace keys

// Category i is chosen with the bar's button "btn<i>". The layers ride on the rig's bones,
// so they follow her in every frame of every dance; the rig carries the skirt's "frakBone"
// beside "upperDressBone", not under it. Trousers show their upper right part
// only: "girlForDressUp.csb" keeps the other three parts visible all along, wearing an
// empty picture until the first trousers come.
inline constexpr std::array<Category, kCategoryCount> kCategories = {{
    {"earRings",
     "dressUp/smallEarRings/",
     "selecEarRing",
     "dressUp/earRings/",
     {404, 479},
     {{{"centreBone/faceBone/earRingBone/earRing", "dressUp/earRings/", true},
       {"centreBone/faceBone/earRingBone/earRing_0", "dressUp/earRings/", true}}},
     dress_up_assets::sparkleVoice,
     dress_up_assets::jingleSound,
     "dance1",
     3.0,
     &keys::earRings},
    {"dress",
     "dressUp/smallDress/",
     "selecDress",
     "dressUp/upperDress/",
     {435, 342},
     {{{"centreBone/upperDressBone/upperDress", "dressUp/upperDress/", true}}},
     dress_up_assets::loveItVoice,
     dress_up_assets::clothSound,
     "dance1",
     2.5,
     &keys::dress},
    {"firak",
     "dressUp/smallFirak/",
     "selecFirak",
     "dressUp/firak/",
     {443, 326},
     {{{"centreBone/frakBone/upperDress1", "dressUp/firak/", true}}},
     dress_up_assets::twirlVoice,
     dress_up_assets::twirlSound,
     "dance2",
     3.0,
     &keys::firak},
    {"shoes",
     "dressUp/smallShoes/",
     "selecShoes",
     "dressUp/rightShoes/",
     {425, 62},
     {{{"centreBone/rightLegBone/rightLegBone1/rightFootBone/rightShoes", "dressUp/rightShoes/", true},
       {"centreBone/leftLegBone/leftLegBone1/leftfootBone/leftShoes", "dressUp/leftShoes/", true}}},
     dress_up_assets::loveItVoice,
     dress_up_assets::clothSound,
     "dance",
     3.0,
     &keys::shoes},
    {"pents",
     "dressUp/smallPents/",
     "selecPent",
     "dressUp/smallPents/",
     {432, 149},
     {{{"centreBone/rightLegBone/rightPentBone/rightPent", "dressUp/pents/right/", true},
       {"centreBone/rightLegBone/rightLegBone1/rightPentBone1/rightPent1", "dressUp/pents/right1/", false},
       {"centreBone/leftLegBone/leftPentBone/leftPent", "dressUp/pents/left/", false},
       {"centreBone/leftLegBone/leftLegBone1/lefPentBone1/leftPent1", "dressUp/pents/left1/", false}}},
     dress_up_assets::comfyVoice,
     dress_up_assets::boingSound,
     "dance3",
     4.0,
     nullptr},
}};

// The grid's column, top to bottom. Item n sits in slot (n - 1) % 4 of page (n - 1) / 4.
inline constexpr std::array<stage::Vec2, kSlotsPerPage> kSlots = {
    {{803.68f, 480.07f}, {804.47f, 366.75f}, {806.8f, 253.43f}, {810.66f, 140.11f}}};
// A preview that has arrived waits here, out of sight, for its next flight.
inline constexpr stage::Vec2 kPreviewRest = kSlots[1];

constexpr int slotOf(int item) { return (item - 1) % kSlotsPerPage; }
constexpr int pageOf(int item) { return (item - 1) / kSlotsPerPage; }

// "<folder><n>.png"
inline std::string picture(const char* folder, int item) { return folder + std::to_string(item) + ".png"; }

namespace timing {
inline constexpr double flight = 0.5;
inline constexpr double beforeDance = 0.7;
inline constexpr double barArrives = 1.0;
// The idle voice loop: a line is chosen after 1 s, said 2 s later, then 10 s of quiet.
inline constexpr double voiceChoice = 1.0;
inline constexpr double voiceSaid = 2.0;
inline constexpr double voiceQuiet = 10.0;
}  // namespace timing

// "dressUpBtns1.csb" rests on this frame whenever a category or an item is chosen.
inline constexpr int kBarRestFrame = 50;

}  // namespace tutu::dress_up
