// The four kinds of stage decoration the child picks from, each with six designs: which
// category button opens its grid, which icons it has and which stage nodes it re-pictures.
#pragma once

#include <array>
#include <string>

#include "game/activities/theater/theater_assets.h"

namespace tutu::theater {

inline constexpr int kDesignCount = 6;

// One stage node a design re-pictures: the picture of design k is prefix + k + ".png".
struct Dressing {
  // A name path from the root: the dancer has nodes called "left" and "right" too.
  const char* node;
  const char* picturePrefix;
};

struct DecorKind {
  const char* categoryButton;         // "btn0".."btn3" in the category bar
  const char* gridAnimation;          // the "theater.csb" animation that slides its grid in
  const char* iconPrefix;             // its design icons are prefix + 1..6
  std::array<Dressing, 3> dressings;  // unused entries have no node
  const char* voice;                  // what the dancer says when a design goes up
  bool opensDance;                    // a floor lets the child finish decorating
};

// In the order the design icons are tested: curtains, backdrop, floor, lights.
inline constexpr std::array<DecorKind, 4> kDecorKinds = {{
    {"btn0",
     "gridCome1",
     "curtain",
     {{{"curtains/left", "curtains/"}, {"curtains/right", "curtains/"}, {"curtains/upperCurtains", "curtains/1"}}},
     theater_assets::loveIt,
     false},
    {"btn1", "gridCome3", "back", {{{"back", "back/"}, {}, {}}}, theater_assets::yay, false},
    {"btn2", "gridCome2", "stage", {{{"stage", "stage/"}, {}, {}}}, theater_assets::wow, true},
    {"btn3", "gridCome4", "light", {{{"lights", "lights/"}, {}, {}}}, theater_assets::yay, false},
}};

inline std::string designPicture(const Dressing& d, int design) {
  return d.picturePrefix + std::to_string(design) + ".png";
}

}  // namespace tutu::theater
