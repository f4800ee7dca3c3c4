// The six style catalogues: the style-bar button that opens each, its icons, and how the
// dancer takes a new hairdo from it.
#pragma once

#include <array>
#include <string>

#include "game/activities/hair_salon/hair_salon_assets.h"
#include "stage/base/geometry.h"

namespace tutu::hair_salon {

inline constexpr int kCatalogueCount = 6;
inline constexpr int kStylesPerCatalogue = 6;

struct Catalogue {
  int number;              // 1..6: the folder "hair<k>/"
  const char* button;      // child of "btns1"
  const char* comes;       // root animation that brings its icons in
  const char* iconPrefix;  // icon n is this prefix followed by n
  const char* expression;
  const char* girlReacts;
  const char* girlMReacts;
};

inline constexpr std::array<Catalogue, kCatalogueCount> kCatalogues = {{
    {1, "btn1", "gridCome1", "h", hair_salon_assets::expression1, "laugh", "laugh"},
    {2, "btn2", "gridCome2", "h1", hair_salon_assets::expression2, "laugh", "laugh"},
    {3, "btn3", "gridCome3", "h2", hair_salon_assets::expression3, "laugh", "laugh"},
    {4, "btn4", "gridCome4", "h3", hair_salon_assets::expression4, "dance", "ldance"},
    {5, "btn5", "gridCome5", "h4", hair_salon_assets::expression5, "laugh", "laugh"},
    {6, "btn5_0", "gridCome6", "h5", hair_salon_assets::expression6, "dance", "dance"},
}};

inline std::string iconName(const Catalogue& c, int style) { return c.iconPrefix + std::to_string(style); }

// The flight of the chosen style's picture from the finger to her head.
inline constexpr stage::Vec2 kHeadAt{515, 297};
inline constexpr double kFlightSeconds = 0.6;
inline constexpr float kFlightScale = 0.6f;
inline constexpr float kLandedScale = 0.2f;
inline constexpr double kLandSeconds = 0.1;

}  // namespace tutu::hair_salon
