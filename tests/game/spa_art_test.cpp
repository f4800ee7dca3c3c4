// Where the spa's pictures sit while a child plays: tools rest on the bench and stay in
// view over the step bar, the pimples lie on the face, the lotion brush stays in its jar.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "stage/node/draw_order.h"
#include "tests/game/spa_play.h"

namespace tutu::testing {
namespace {

using spa::Tool;

// The corners of a node's box, in another node's space.
std::vector<stage::Vec2> cornersIn(const stage::Node& node, const stage::Node& space) {
  const stage::Size s = node.contentSize();
  std::vector<stage::Vec2> out;
  for (stage::Vec2 c : {stage::Vec2{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}})
    out.push_back(space.convertToNodeSpace(node.convertToWorldSpace(c)));
  return out;
}

stage::Vec2 centreOf(const stage::Node& n) {
  return n.convertToWorldSpace({n.contentSize().width / 2, n.contentSize().height / 2});
}

bool inside(const stage::Node& node, const stage::Node& ancestor) {
  for (const stage::Node* n = &node; n; n = n->parent())
    if (n == &ancestor) return true;
  return false;
}

struct ToolCase {
  Tool tool;
  const char* name;
};

void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, ToolCase>>& info) {
  return std::string(std::get<1>(info.param).name) + "_" + bannerName({std::get<0>(info.param), info.index});
}

// ---- held tools and the step bar ----

constexpr ToolCase kHeldTools[] = {
    {Tool::Soap, "soap"},           {Tool::FirstShower, "firstShower"},   {Tool::FirstTowel, "firstTowel"},
    {Tool::MaskBrush, "maskBrush"}, {Tool::SecondShower, "secondShower"}, {Tool::SecondTowel, "secondTowel"},
    {Tool::Tweezers, "tweezers"},   {Tool::LotionBrush, "lotionBrush"},
};

class SpaHeldTool : public ::testing::TestWithParam<std::tuple<int, ToolCase>> {};

// A tool dragged over the step bar is drawn after every part of the bar, so the child
// never loses it behind the buttons.
TEST_P(SpaHeldTool, DrawsAboveTheStepBar) {
  const auto [banner, tool] = GetParam();
  SpaVisit visit(banner);
  visit.playUpTo(tool.tool);
  const spa::ToolUse& use = spa::use(tool.tool);
  visit.grab(use.trayNode);
  visit.moveTo(visit.game.centreOf("btns/btn3"));

  std::vector<stage::DrawItem> order;
  stage::collectDrawOrder(stage::director().runningScene(), stage::Affine::identity(), order);
  const stage::Node* held = visit.node(use.heldNode);
  const stage::Node* bar = visit.node("btns");
  int heldAt = -1, lastOfBar = -1;
  for (int i = 0; i < static_cast<int>(order.size()); ++i) {
    if (order[i].node == held) heldAt = i;
    if (inside(*order[i].node, *bar)) lastOfBar = i;
  }
  ASSERT_GE(heldAt, 0) << use.heldNode << " is not drawn while held";
  ASSERT_GE(lastOfBar, 0) << "the step bar is not drawn";
  EXPECT_GT(heldAt, lastOfBar) << use.heldNode << " is drawn under the step bar";
}

INSTANTIATE_TEST_SUITE_P(Banner, SpaHeldTool,
                         ::testing::Combine(::testing::Values(kNoBanner, kPhoneBanner),
                                            ::testing::ValuesIn(kHeldTools)),
                         caseName);

// ---- tools on the bench ----

// The cushion on top of the bench, in the picture's points from its bottom left (the rim
// and the front side of "scenes/spa/tray.svg" excluded).
constexpr float kCushionLeft = 18, kCushionRight = 270, kCushionFront = 34, kCushionBack = 164;

constexpr ToolCase kBenchTools[] = {
    {Tool::Soap, "soap"},           {Tool::FirstShower, "shower"}, {Tool::FirstTowel, "towel"},
    {Tool::MaskBrush, "maskBrush"}, {Tool::Tweezers, "tweezers"},  {Tool::Steamer, "steamer"},
};

class SpaBenchTool : public ::testing::TestWithParam<std::tuple<int, ToolCase>> {};

// A tool waiting on the bench stands on its cushion: the bottom of its picture is neither
// above the cushion's back edge nor below its front edge.
TEST_P(SpaBenchTool, RestsOnTheCushion) {
  const auto [banner, tool] = GetParam();
  SpaVisit visit(banner);
  visit.playUpTo(tool.tool);
  const stage::Node* bench = visit.node("tray");
  const stage::Node* onBench = visit.node(spa::use(tool.tool).trayNode);
  // Through one idle bob, so the tool stays on the cushion while it bounces.
  for (int frame = 0; frame < 30; ++frame, visit.game.step()) {
    const auto corners = cornersIn(*onBench, *bench);
    const float bottom = std::min(corners[0].y, corners[1].y);
    const float middle = (corners[0].x + corners[1].x) / 2;
    EXPECT_GE(bottom, kCushionFront) << "frame " << frame << ": it stands through the bench";
    EXPECT_LE(bottom, kCushionBack) << "frame " << frame << ": it floats above the bench";
    EXPECT_GE(middle, kCushionLeft);
    EXPECT_LE(middle, kCushionRight);
  }
}

INSTANTIATE_TEST_SUITE_P(Banner, SpaBenchTool,
                         ::testing::Combine(::testing::Values(kNoBanner, kPhoneBanner),
                                            ::testing::ValuesIn(kBenchTools)),
                         caseName);

// ---- the face ----

class SpaFaceArt : public ::testing::TestWithParam<int> {
 protected:
  SpaVisit visit{GetParam()};
};

// The face oval of the head picture (Armatures/dancer/head.svg, 168 x 156 points), from its
// bottom left, to the inner edge of its outline: foam and mask cover what lies within.
constexpr stage::Vec2 kFaceCentre{84, 78};
constexpr float kFaceRadiusX = 65.5f, kFaceRadiusY = 71.5f;

bool onTheFace(stage::Vec2 p) {
  const float dx = (p.x - kFaceCentre.x) / kFaceRadiusX, dy = (p.y - kFaceCentre.y) / kFaceRadiusY;
  return dx * dx + dy * dy <= 1;
}

// Points around the round shape drawn in a node's box (pimples, marks and cream dabs fill
// their boxes as discs or ovals), in another node's space.
std::vector<stage::Vec2> rimIn(const stage::Node& node, const stage::Node& space) {
  const stage::Size s = node.contentSize();
  std::vector<stage::Vec2> out;
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 8;
    const stage::Vec2 p{s.width / 2 * (1 + std::cos(a)), s.height / 2 * (1 + std::sin(a))};
    out.push_back(space.convertToNodeSpace(node.convertToWorldSpace(p)));
  }
  return out;
}

// Every pimple, the mark it leaves and its cream dab lie wholly on the face, clear of its
// outline; the target area and the circle of each pimple are centred on it.
TEST_P(SpaFaceArt, PimplesAndTheirTargetsLieOnTheFace) {
  const stage::Node* head = visit.node("faceBone/head");
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    for (const std::string& layer : {"pimple" + n, "pimple" + n + "_0", "oil" + n})
      for (stage::Vec2 p : rimIn(*visit.node(kFaceBone + layer), *head))
        EXPECT_TRUE(onTheFace(p)) << layer << " reaches over the face outline at (" << p.x << ", " << p.y << ")";
    const stage::Vec2 pimple = centreOf(*visit.node(kFaceBone + "pimple" + n));
    for (const std::string& target : {"dummy" + n, "circle" + n}) {
      const stage::Vec2 t = centreOf(*visit.node(target));
      EXPECT_NEAR(t.x, pimple.x, 2) << target;
      EXPECT_NEAR(t.y, pimple.y, 2) << target;
    }
  }
}

// The lotion brush waits in its jar, and stays there, through both showers (their arrival,
// the held pose and the rinse): only the lotion's own departure puts it away.
TEST_P(SpaFaceArt, TheLotionBrushStaysInItsJarThroughBothShowers) {
  const stage::Vec2 jar = spa::use(Tool::LotionBrush).home;
  const stage::Node* brush = visit.node("lotionBrush");
  int framesOut = 0;
  const auto watch = [&](double seconds) {
    for (int frame = 0; frame < std::ceil(seconds * 30); ++frame) {
      visit.game.step();
      framesOut += std::abs(brush->position().x - jar.x) > 0.5f || std::abs(brush->position().y - jar.y) > 0.5f;
    }
  };
  const auto shower = [&] {
    visit.game.tap("btn3");
    watch(kArrival);
    visit.grab("shower");
    visit.moveTo(visit.face());
    visit.letGo();
    watch(kShowerSequence);
  };
  visit.game.advance(kIntro);
  visit.rubToFull(1, "soap");
  shower();
  visit.towel();
  visit.rubToFull(4, "brush");
  shower();
  EXPECT_EQ(framesOut, 0) << "the lotion brush left its jar during a shower";
}

INSTANTIATE_TEST_SUITE_P(Banner, SpaFaceArt, ::testing::Values(kNoBanner, kPhoneBanner), bannerName);

}  // namespace
}  // namespace tutu::testing
