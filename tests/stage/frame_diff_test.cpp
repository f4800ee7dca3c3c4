// The frame diff: what two frames' calls differ in, and the parts of the frame it gives to draw
// again. Calls both frames share, in the same order, give none.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "stage/render/frame_record.h"

namespace stage {
inline void PrintTo(const PixelRect& r, std::ostream* os) {
  *os << "[" << r.x0 << "," << r.y0 << " .. " << r.x1 << "," << r.y1 << ")";
}
}  // namespace stage

namespace {

using stage::DrawKey;
using stage::PixelRect;

constexpr PixelRect kFrame{0, 0, 100, 100};

// A call as a scene gives it: a picture copied to a rectangle, a filled rectangle, or a
// triangle (shaded shapes) with its corners.
struct Call {
  DrawKey::Form form = DrawKey::Form::Copy;
  std::uint64_t picture = 0;
  PixelRect target;
  std::uint8_t alpha = 255;
  float shiftX = 0;  // triangles: moves every corner
};

Call picture(std::uint64_t id, PixelRect at, std::uint8_t alpha = 255) { return {DrawKey::Form::Copy, id, at, alpha}; }
Call fill(PixelRect at) { return {DrawKey::Form::Fill, 0, at}; }
Call triangle(float shiftX) { return {DrawKey::Form::Geometry, 0, {}, 255, shiftX}; }

struct Frame {
  std::vector<Call> calls;
  PixelRect size = kFrame;
  stage::Color clear{40, 40, 60, 255};
};

stage::FrameRecord record(const Frame& f) {
  stage::FrameRecord r;
  r.reset(f.clear, f.size);
  for (const Call& c : f.calls) {
    DrawKey key;
    key.form = c.form;
    key.picture = c.picture;
    key.color = {255, 255, 255, c.alpha};
    key.sdlBlend = 1;
    if (c.form == DrawKey::Form::Geometry) {
      const stage::Color white{255, 255, 255, c.alpha};
      const stage::Vertex corners[3] = {
          {20 + c.shiftX, 20, white, 0, 0}, {40 + c.shiftX, 20, white, 0, 0}, {30 + c.shiftX, 40, white, 0, 0}};
      const int indices[3] = {0, 1, 2};
      r.addGeometry(key, {}, corners, 3, indices, 3);
      continue;
    }
    key.target = c.target;
    if (c.form == DrawKey::Form::Copy) key.source = {0, 0, c.target.x1 - c.target.x0, c.target.y1 - c.target.y0};
    r.addRect(key, {});
  }
  return r;
}

std::vector<PixelRect> sorted(std::vector<PixelRect> rects) {
  std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) {
    return std::tie(a.x0, a.y0, a.x1, a.y1) < std::tie(b.x0, b.y0, b.x1, b.y1);
  });
  return rects;
}

struct Case {
  std::string name;
  Frame before, after;
  std::vector<PixelRect> damage;  // in any order
};

const PixelRect kPanel{10, 10, 30, 30}, kStar{60, 60, 70, 70}, kStarFar{80, 5, 90, 15}, kStarNudged{62, 60, 72, 70};
const PixelRect kWhole = kFrame;

// A long run of small pictures in rows over a large frame, as a scene full of confetti draws.
constexpr PixelRect kLargeFrame{0, 0, 1000, 1000};
constexpr int kManyCalls = 700;
PixelRect confettiAt(int i) {
  const int x = i % 35 * 20, y = i / 35 * 20;
  return {x, y, x + 10, y + 10};
}
Frame confetti(int from, int to) {
  Frame f{{}, kLargeFrame};
  for (int i = from; i < to; ++i) f.calls.push_back(picture(1, confettiAt(i)));
  return f;
}
// The same run, with one more picture drawn first and the last one gone: every call sits one
// place further on.
Frame confettiShifted() {
  Frame f = confetti(0, kManyCalls - 1);
  f.calls.insert(f.calls.begin(), picture(2, kStarFar));
  return f;
}

class FrameDiff : public ::testing::TestWithParam<Case> {};

TEST_P(FrameDiff, GivesTheDamageTheChangeMakes) {
  const Case& c = GetParam();
  const stage::FrameRecord before = record(c.before), after = record(c.after);
  EXPECT_EQ(sorted(stage::FrameRecord::changes(before, after).rects()), sorted(c.damage));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameDiff,
    ::testing::Values(
        Case{"Unchanged", {{fill(kPanel), picture(1, kStar)}}, {{fill(kPanel), picture(1, kStar)}}, {}},
        Case{"Added", {{fill(kPanel)}}, {{fill(kPanel), picture(1, kStar)}}, {kStar}},
        Case{"Removed", {{fill(kPanel), picture(1, kStar)}}, {{fill(kPanel)}}, {kStar}},
        Case{
            "MovedFar", {{fill(kPanel), picture(1, kStar)}}, {{fill(kPanel), picture(1, kStarFar)}}, {kStar, kStarFar}},
        Case{"MovedALittle",
             {{fill(kPanel), picture(1, kStar)}},
             {{fill(kPanel), picture(1, kStarNudged)}},
             {kStar.unitedWith(kStarNudged)}},
        Case{"OpacityChanged", {{fill(kPanel), picture(1, kStar)}}, {{fill(kPanel), picture(1, kStar, 128)}}, {kStar}},
        Case{"AnotherPictureInItsPlace", {{picture(1, kStar)}}, {{picture(2, kStar)}}, {kStar}},
        // Triangles touch a pixel more on each side than their corners say.
        Case{"TriangleMoved", {{triangle(0)}}, {{triangle(1)}}, {PixelRect{19, 19, 43, 42}}},
        // The panel drawn last instead of first: only where it lies can the pixels change.
        Case{"BroughtToTheFront",
             {{fill(kPanel), picture(1, kStar), picture(2, kStarFar)}},
             {{picture(1, kStar), picture(2, kStarFar), fill(kPanel)}},
             {kPanel}},
        Case{"ManyCallsEachOnePlaceOn",
             confetti(0, kManyCalls),
             confettiShifted(),
             {kStarFar, confettiAt(kManyCalls - 1)}},
        Case{"ClearColourChanged", {{fill(kPanel)}}, {{fill(kPanel)}, kFrame, {0, 0, 0, 255}}, {kWhole}},
        Case{"FrameResized", {{fill(kPanel)}}, {{fill(kPanel)}, PixelRect{0, 0, 80, 100}}, {PixelRect{0, 0, 80, 100}}},
        Case{"MostOfTheFrameChanged", {{}}, {{fill(PixelRect{0, 0, 90, 90})}}, {kWhole}}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

}  // namespace
