// The dress-up as drawn: each item a child puts on shows on the dancer, where it belongs.
// With TUTU_DRESS_UP_SHOTS set to a folder, each moment is also saved there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "stage/render/renderer.h"
#include "tests/game/dress_up_play.h"
#include "tests/support/screen_probe.h"

namespace tutu::testing {
namespace {

class DressUpOnScreen : public ::testing::Test {
 protected:
  DressUpVisit visit{kNoBanner, {.launch = false, .render = true}};
  ScreenProbe screen_{"TUTU_DRESS_UP_SHOTS", "dress-up-"};

  void look(const std::string& name) {
    screen_.look(name, [this] { visit.game.step(); });
  }
  // The colour at a layer's own point (in its picture's pixels from the bottom left), drawn.
  Pixel at(const std::string& layer, stage::Vec2 inPicture) const {
    return screen_.at(visit.node(layer)->convertToWorldSpace(inPicture));
  }
};

// Not the peach skin, the pink leotard, tutu, tights or slippers the items cover, nor the
// lilac wall behind her: an item's own colour.
bool bareOrPink(Pixel c) { return c.r > 225 && c.g > 150 && c.b > 150 && c.g < 225; }

TEST_F(DressUpOnScreen, ThreeOutfitsAndADanceShowEveryItemOnHer) {
  visit.game.advance(kBarReady);
  look("1-start");
  const std::vector<std::vector<std::pair<int, int>>> outfits = {
      {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {0, 1}},
      {{1, 5}, {2, 5}, {3, 6}, {4, 2}, {0, 2}},
      {{1, 4}, {2, 3}, {3, 2}, {4, 7}, {0, 7}},
  };
  // Where the layers sit on the bones: the middle of the top, the skirt's hip, the shoe's
  // toe cap, the earring's gem under the hook, the trousers' thigh.
  const std::vector<std::pair<const char*, stage::Vec2>> probes = {{"upperDress", {60, 84}},
                                                                   {"upperDress1", {140, 160}},
                                                                   {"leftShoes", {40, 17}},
                                                                   {"earRing", {22, 53}},
                                                                   {"leftPent", {28, 60}}};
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
      EXPECT_FALSE(bareOrPink(c)) << layer << " in outfit " << outfit << ": " << c.r << "," << c.g << "," << c.b;
    }
  }
  // Mid-dance: the star jumps of the last trousers, the layers still on her.
  visit.wear(4, 8);
  visit.game.advance(0.7 + 0.6);
  look("5-mid-dance");
  for (const auto& [layer, point] : probes) {
    const Pixel c = at(layer, point);
    EXPECT_FALSE(bareOrPink(c)) << layer << " mid-dance: " << c.r << "," << c.g << "," << c.b;
  }
}

// Through every dance the items stay on her: points in the middle and at the ends of the
// rig's own leotard, tutu, slippers, earring studs and tights, which the items cover, never
// show her own colour there in any sixth frame of any dance.
int difference(Pixel a, Pixel b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST_F(DressUpOnScreen, EveryDanceKeepsEachItemOnHerBody) {
  visit.game.advance(kBarReady);
  const std::vector<std::pair<const char*, stage::Vec2>> covered = {
      {"upperDressBone/leotard", {50, 60}}, {"frakBone/tutu", {34, 46}},      {"frakBone/tutu", {226, 46}},
      {"frakBone/tutu", {130, 30}},         {"rightFootBone/shoe", {26, 14}}, {"leftfootBone/shoe", {26, 14}},
      {"rightFootBone/shoe", {9, 12}},      {"leftfootBone/shoe", {9, 12}},   {"rightFootBone/shoe", {44, 12}},
      {"leftfootBone/shoe", {44, 12}},      {"earRingBone/right", {7, 8}},    {"earRingBone/left", {7, 8}},
      {"rightPentBone1/tights", {17, 50}},  {"lefPentBone1/tights", {17, 50}}};
  look("dance-before");
  std::vector<Pixel> own;
  for (const auto& [piece, point] : covered) own.push_back(at(piece, point));

  for (const auto& [category, item] : std::vector<std::pair<int, int>>{{1, 3}, {2, 2}, {3, 8}, {4, 3}, {0, 5}}) {
    visit.wear(category, item);
    visit.game.advance(4.5);
  }
  stage::Node* body = visit.node("centreBone");
  // Each category starts its own dance: earrings "dance1", skirt "dance2", shoes "dance",
  // trousers "dance3"; she wears the same items again.
  for (const auto& [category, item] : std::vector<std::pair<int, int>>{{0, 5}, {2, 2}, {3, 8}, {4, 3}}) {
    const dress_up::Category& c = dress_up::kCategories[static_cast<std::size_t>(category)];
    SCOPED_TRACE(c.dance);
    visit.wear(category, item);
    visit.game.advance(dress_up::timing::beforeDance - kFlight + 0.05);
    int looked = 0;
    for (double t = 0; t < c.danceSeconds - 0.1; t += 6.0 / 30) {
      visit.game.step(5);
      // Mid-turn she is a sliver seen edge on; her outline is all there is to see then.
      if (std::abs(body->scaleX()) < 0.5f) continue;
      look(std::string("dance-") + c.dance);
      ++looked;
      for (std::size_t k = 0; k < covered.size(); ++k) {
        const Pixel px = at(covered[k].first, covered[k].second);
        EXPECT_GT(difference(px, own[k]), 60) << covered[k].first << " (" << covered[k].second.x << ", "
                                              << covered[k].second.y << ") shows at " << t << " s";
      }
    }
    EXPECT_GT(looked, 5);
    visit.game.advance(1);
  }
}

}  // namespace
}  // namespace tutu::testing
