// The four dancers of the salon: the hair layers of every instance stay on her head in every
// frame of every reaction, so a style's front and back always line up with her face.
#include <gtest/gtest.h>

#include "game/scene_base/layout_rig.h"
#include "tests/game/hair_salon_play.h"

namespace tutu::testing {
namespace {

namespace a = hair_salon_assets;

class SalonDancers : public SalonTest {};

// What "girl" and "girlM" play together (their reactions), while "girl2" and "girlM2" play "see".
struct Reaction {
  const char* girl;
  const char* girlM;
  int frames;
};
const Reaction kReactions[] = {
    {"see", "see", 240},     {"laugh", "laugh", 120}, {"dance", "ldance", 180},
    {"dance", "dance", 180}, {"express", "see", 120}, {"breathing", "see", 240},
};

TEST_P(SalonDancers, EveryHairBoneStaysOnHerHeadInEveryFrameOfEveryReaction) {
  SalonVisit visit(GetParam());
  const char* dancers[] = {"girl", "girlM", "girl2", "girlM2"};
  const stage::Node* bones[4];
  for (int i = 0; i < 4; ++i)
    bones[i] = visit.node(std::string("hairSalon/") + dancers[i] + "/centreBone/faceBone/hairNewBone");
  const TimelineRef girl(visit.node("hairSalon/girl"), a::girl);
  const TimelineRef girlM(visit.node("hairSalon/girlM"), a::girlM);
  const TimelineRef girl2(visit.node("hairSalon/girl2"), a::girlM);
  const TimelineRef girlM2(visit.node("hairSalon/girlM2"), a::girl);
  const auto corners = [](const stage::Node* n) {
    return std::array{n->convertToWorldSpace({0, 0}), n->convertToWorldSpace({100, 0}),
                      n->convertToWorldSpace({0, 100})};
  };
  const auto rest = corners(bones[0]);
  for (const Reaction& r : kReactions) {
    SCOPED_TRACE(std::string(r.girl) + "/" + r.girlM);
    girl.play(r.girl, false);
    girlM.play(r.girlM, false);
    girl2.play("see", true);
    girlM2.play("see", true);
    for (int frame = 0; frame < r.frames / 2 + 2; ++frame) {  // two timeline frames per game frame
      visit.game.step();
      for (const stage::Node* bone : bones) {
        const auto at = corners(bone);
        for (std::size_t k = 0; k < at.size(); ++k) {
          ASSERT_NEAR(at[k].x, rest[k].x, 0.01f) << bone->parent()->parent()->parent()->name() << " frame " << frame;
          ASSERT_NEAR(at[k].y, rest[k].y, 0.01f) << bone->parent()->parent()->parent()->name() << " frame " << frame;
        }
      }
    }
  }
}

TEST_P(SalonDancers, TheRigsOwnHairNeverShowsUnderTheSalonsHair) {
  SalonVisit visit(GetParam());
  for (const char* part : {"hairNewBone/bun", "hairNewBone/fringe", "hairBackBone/hair"})
    EXPECT_FALSE(visit.node(std::string("hairSalon/girl/centreBone/faceBone/") + part)->isVisible()) << part;
}

INSTANTIATE_TEST_SUITE_P(Banner, SalonDancers, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
