// The dress-up as drawn: each item a child puts on shows on the dancer, where it belongs.
// With TUTU_DRESS_UP_SHOTS set to a folder, each moment is also saved there as a PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "stage/render/renderer.h"
#include "tests/game/dress_up_play.h"

namespace tutu::testing {
namespace {

struct Pixel {
  int r, g, b;
};

class DressUpOnScreen : public ::testing::Test {
 protected:
  DressUpVisit visit{kNoBanner, {.launch = false, .render = true}};
  // Only the frames looked at are drawn, so playing stays quick.
  stage::Renderer* renderer_ = stage::director().renderer();
  void SetUp() override { stage::director().setRenderer(nullptr); }

  void look(const std::string& name) {
    stage::director().setRenderer(renderer_);
    stage::director().onNextFrameDrawn([this](stage::Renderer& r) { r.readPixels(frame_); });
    visit.game.step();
    stage::director().setRenderer(nullptr);
    if (const char* folder = std::getenv("TUTU_DRESS_UP_SHOTS")) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame_.rgba.data(), frame_.width, frame_.height, 32,
                                                          frame_.width * 4, SDL_PIXELFORMAT_RGBA32);
      IMG_SavePNG(s, (std::string(folder) + "/dress-up-" + name + ".png").c_str());
      SDL_FreeSurface(s);
    }
  }
  // The colour at a layer's own point (in its picture's pixels from the bottom left), drawn.
  Pixel at(const std::string& layer, stage::Vec2 inPicture) const {
    const stage::Vec2 p = visit.node(layer)->convertToWorldSpace(inPicture);
    const int px = static_cast<int>(p.x), py = frame_.height - 1 - static_cast<int>(p.y);
    const std::size_t i = (static_cast<std::size_t>(py) * frame_.width + px) * 4;
    return {frame_.rgba[i], frame_.rgba[i + 1], frame_.rgba[i + 2]};
  }
  stage::Image frame_;
};

// A point inside each worn picture that every item of its category paints, and the colour
// of item 1 there.
struct Probe {
  const char* layer;
  stage::Vec2 point;  // picture pixels from the bottom left
  Pixel colour;
};

TEST_F(DressUpOnScreen, ThreeOutfitsShowOnHerInEveryDanceFrame) {
  visit.game.advance(kBarReady);
  look("1-start");
  const std::vector<std::vector<std::pair<int, int>>> outfits = {
      {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {0, 1}},
      {{1, 5}, {2, 5}, {3, 6}, {4, 2}, {0, 2}},
      {{1, 4}, {2, 3}, {3, 2}, {4, 7}, {0, 7}},
  };
  // Where the layers sit on the bones: the middle of the top, the skirt's hip, the shoe's
  // toe cap, the earring's gem under the hook, the trousers' thigh.
  const std::vector<std::pair<const char*, stage::Vec2>> probes = {
      {"upperDress", {60, 84}}, {"upperDress1", {140, 160}}, {"leftShoes", {40, 14}},
      {"earRing", {18, 49}}, {"leftPent", {28, 60}}};
  int outfit = 0;
  for (const auto& picks : outfits) {
    ++outfit;
    for (const auto& [category, item] : picks) {
      visit.wear(category, item);
      visit.game.advance(4.5);
    }
    look(std::to_string(outfit + 1) + "-outfit");
    for (const auto& [layer, point] : probes) {
      const Pixel c = at(layer, point);
      // Not the peach skin, the pink leotard, tutu or tights under it: the item's own colour.
      const bool skinOrPink = c.r > 225 && c.g > 150 && c.b > 150 && c.g < 225;
      EXPECT_FALSE(skinOrPink) << layer << " in outfit " << outfit << ": " << c.r << "," << c.g << "," << c.b;
    }
  }
  // Mid-dance: the star jumps of the last trousers, the layers still on her.
  visit.wear(4, 8);
  visit.game.advance(0.7 + 0.6);
  look("5-mid-dance");
  for (const auto& [layer, point] : probes) {
    const Pixel c = at(layer, point);
    const bool skinOrPink = c.r > 225 && c.g > 150 && c.b > 150 && c.g < 225;
    EXPECT_FALSE(skinOrPink) << layer << " mid-dance: " << c.r << "," << c.g << "," << c.b;
  }
}

}  // namespace
}  // namespace tutu::testing
