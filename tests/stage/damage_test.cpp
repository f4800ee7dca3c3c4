// Merging the changed parts of a frame: whatever the changes, every changed pixel is drawn
// again, no pixel twice, in at most the parts asked for; far-apart changes stay apart.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "stage/render/damage.h"

namespace {

using stage::PixelRect;

constexpr PixelRect kFrame{0, 0, 400, 300};
constexpr int kMaxParts = 12;

// `count` squares of `side` pixels spread over `area` in a fixed scatter, as moving sprites
// leave them.
std::vector<PixelRect> scattered(int count, int side, PixelRect area) {
  std::vector<PixelRect> out;
  const int w = area.x1 - area.x0 - side, h = area.y1 - area.y0 - side;
  for (int i = 0; i < count; ++i) {
    const int x = area.x0 + (i * 97 + i * i * 13) % (w > 0 ? w : 1);
    const int y = area.y0 + (i * 61 + i * i * 7) % (h > 0 ? h : 1);
    out.push_back({x, y, x + side, y + side});
  }
  return out;
}

std::vector<PixelRect> joined(std::vector<PixelRect> a, const std::vector<PixelRect>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Case {
  std::string name;
  std::vector<PixelRect> changes;
  // Where the parts may lie (each inside one of these); empty: anywhere in the frame.
  std::vector<PixelRect> within;
  // Whether the frame is drawn whole; unset: either will do, as long as the pixels are right.
  std::optional<bool> whole = false;
};

const PixelRect kLeftCorner{0, 0, 60, 60}, kRightCorner{340, 240, 400, 300};

class DamageMerging : public ::testing::TestWithParam<Case> {};

// The changes given one by one, and all at once as the frame diff gives them.
void checkMerged(const Case& c, bool atOnce) {
  SCOPED_TRACE(atOnce ? "given at once" : "given one by one");
  stage::Damage damage(kFrame);
  if (atOnce) {
    damage.addEach(c.changes);
  } else {
    for (const PixelRect& r : c.changes) damage.add(r);
  }
  damage.settle(kMaxParts);
  damage.preferWhole();
  const std::vector<PixelRect>& parts = damage.rects();

  if (c.whole) {
    EXPECT_EQ(damage.whole(), *c.whole);
  }
  EXPECT_LE(parts.size(), static_cast<std::size_t>(kMaxParts));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_TRUE(kFrame.contains(parts[i]));
    for (std::size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(parts[i].intersects(parts[j])) << i << " " << j;
    if (c.within.empty()) continue;
    bool inside = false;
    for (const PixelRect& w : c.within) inside = inside || w.contains(parts[i]);
    EXPECT_TRUE(inside) << "part " << i << " strays outside the changed areas";
  }
  // Pixel by pixel: every changed one lies in a part.
  std::vector<char> drawn(static_cast<std::size_t>(kFrame.area()), 0);
  for (const PixelRect& p : parts)
    for (int y = p.y0; y < p.y1; ++y)
      for (int x = p.x0; x < p.x1; ++x) drawn[static_cast<std::size_t>(y * kFrame.x1 + x)] = 1;
  int missed = 0;
  for (const PixelRect& r : c.changes) {
    const PixelRect in = r.clippedTo(kFrame);
    for (int y = in.y0; y < in.y1; ++y)
      for (int x = in.x0; x < in.x1; ++x) missed += !drawn[static_cast<std::size_t>(y * kFrame.x1 + x)];
  }
  EXPECT_EQ(missed, 0);
}

TEST_P(DamageMerging, DrawsEveryChangedPixelOnceInFewParts) {
  checkMerged(GetParam(), false);
  checkMerged(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DamageMerging,
    ::testing::Values(Case{"Nothing", {}, {}}, Case{"OneOutsideTheFrame", {{-50, -50, -10, -10}}, {}},
                      Case{"OneHalfOutside", {{380, 290, 420, 320}}, {{380, 290, 400, 300}}},
                      Case{"AChainOfOverlaps", {{0, 0, 20, 20}, {40, 0, 60, 20}, {15, 5, 45, 10}}, {{0, 0, 60, 20}}},
                      Case{"ManyInsideOne",
                           joined({{100, 100, 200, 200}}, scattered(200, 8, {100, 100, 200, 200})),
                           {{100, 100, 200, 200}}},
                      Case{"TwoCornersOfSmallChanges",
                           joined(scattered(300, 6, kLeftCorner), scattered(300, 6, kRightCorner)),
                           {kLeftCorner, kRightCorner}},
                      Case{"FiftySmallSprites", scattered(50, 8, kFrame), {}, std::nullopt},
                      Case{"EightHundredSmallSprites", scattered(800, 4, kFrame), {}, true},
                      Case{"EightHundredSprites", scattered(800, 32, kFrame), {}, true}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

}  // namespace
