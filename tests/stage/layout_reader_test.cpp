// Layout files build the right tree: includes with their overrides, every node kind, and
// broken files refused without a crash.
#include "stage/layout/layout_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "stage/node/label.h"
#include "stage/node/sprite.h"
#include "stage/particle/particle_system.h"
#include "stage/resource/files.h"
#include "stage/ui/loading_bar.h"
#include "tests/support/render_fixture.h"
#include "tests/support/stage_driver.h"

namespace {

using stage::Vec2;

// Loads layout files and checks the node trees they give by name, path and type. One fixture reads
// fixed files from the source tree; the other writes pictures and JSON into a temporary asset root
// just before loading them. Both kinds of test depend on the root held by stage::files(), which
// outlives a single test, so this fixture sets it and clears the search folders each time. A
// malformed field or child makes the whole load return null, while a sprite whose picture is
// missing still gets its node.
class LayoutFilesTest : public ::testing::Test {
 protected:
  // The driver member is constructed before this body runs, so the root and the empty search
  // folders set here are what the tests start with.
  LayoutFilesTest() {
    stage::files().setRoot(TUTU_SOURCE_DIR "/tests/data/layout");
    stage::files().clearSearchFolders();
  }
  tutu::testing::StageDriver driver;
};

TEST_F(LayoutFilesTest, IncludedLayoutsTakeOnlyTheFieldsTheIncludeGives) {
  auto panel = stage::loadLayout("panel.csb.json");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->name(), "panel");
  EXPECT_EQ(panel->contentSize(), (stage::Size{960, 640}));

  struct Expect {
    const char* path;
    Vec2 position;  // y of "two" stays the included root's
    float scale;    // never overridden: the included root's
    int opacity;
    int z;
  };
  // The include of "two" gives x but not y, so it ends at (300, 20), with 20 from the included
  // root. The scale of 2 does not enter the content size, which stays 80x40 for both buttons.
  constexpr Expect kButtons[] = {
      {"btns/one", {100, -80}, 2, 255, 0},
      {"btns/two", {300, 20}, 2, 128, 2},
  };
  for (const Expect& e : kButtons) {
    SCOPED_TRACE(e.path);
    stage::Node* button = panel->findByPath(e.path);
    // ASSERT leaves the test at once, so a missing button is reported instead of being used as a
    // null pointer below.
    ASSERT_TRUE(button);
    EXPECT_EQ(button->position(), e.position);
    EXPECT_FLOAT_EQ(button->scaleX(), e.scale);
    EXPECT_FLOAT_EQ(button->scaleY(), e.scale);
    EXPECT_EQ(button->opacity(), e.opacity);
    EXPECT_EQ(button->localZOrder(), e.z);
    EXPECT_EQ(button->contentSize(), (stage::Size{80, 40}));
    EXPECT_EQ(button->anchorPoint(), (Vec2{0, 0}));
    EXPECT_TRUE(button->getChildByName("hit"));
  }
  // Children given on the include join the included root's.
  EXPECT_TRUE(panel->findByPath("btns/two/extra"));
  // A child added on one include belongs to that instance alone and must not turn up in its
  // neighbour.
  EXPECT_FALSE(panel->findByPath("btns/one/extra"));
  // ... or, with a "parent", a node deep inside it.
  EXPECT_TRUE(panel->findByPath("btns/two/hit/deep"));
  // Drawn in z order: "two" (z 2) after "one".
  EXPECT_EQ(panel->findByPath("btns")->children().back()->name(), "two");
}

TEST_F(LayoutFilesTest, AreaKeepsEveryFieldItIsGiven) {
  auto panel = stage::loadLayout("panel.csb.json");
  ASSERT_TRUE(panel);
  stage::Node* head = panel->getChildByName("headDummy");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->position(), (Vec2{400, 500}));
  EXPECT_EQ(head->contentSize(), (stage::Size{120, 90}));
  EXPECT_EQ(head->anchorPoint(), (Vec2{0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(head->rotation(), 15);
  EXPECT_EQ(head->tag(), 7);
  EXPECT_FALSE(head->isVisible());
}

TEST_F(LayoutFilesTest, BrokenFilesGiveNothing) {
  constexpr const char* kBroken[] = {
      "nowhere.csb.json",
      "bad/not_json.csb.json",
      "bad/not_object.csb.json",
      "bad/missing_include.csb.json",
      "bad/self_include.csb.json",
      "bad/wrong_type.csb.json",
      "bad/unknown_kind.csb.json",
      "bad/children_not_array.csb.json",
      "bad/child_not_object.csb.json",
      "bad/scale_triple.csb.json",
      "bad/parent_missing.csb.json",
  };
  for (const char* name : kBroken) {
    SCOPED_TRACE(name);
    // A fault in a child or an include refuses the file as a whole: the caller gets null, not the
    // part of the tree that could be built.
    EXPECT_FALSE(stage::loadLayout(name));
  }
}

// Kinds that show pictures, in a temp asset root with generated pictures.
class LayoutKindsTest : public tutu::testing::RenderFixture {
 protected:
  // The name is relative to the asset root, as loadLayout takes it, and the folder has to exist
  // already. The temporary stream closes at the end of the statement, so the text is on disk
  // before the next line loads it. Writing to the same name again replaces the old text.
  void writeLayout(const std::string& name, const std::string& json) {
    std::ofstream(root() + "assets/" + name) << json;
  }
};

TEST_F(LayoutKindsTest, EachKindBuildsItsNode) {
  // The pictures have to be on disk before the layout is loaded, because a sprite without a "rect"
  // takes its size from its picture: 40x30 for "home".
  writePicture("home.png", 40, 30, stage::Color{200, 40, 40, 255});
  writePicture("bar.png", 100, 10, stage::Color{40, 200, 40, 255});
  writePicture("particles/star.png", 8, 8, stage::Color::white());
  // The "particles" folder must exist when this stream opens, and star.png has been written there
  // just above.
  std::ofstream(root() + "assets/particles/tiny.plist") << R"(<?xml version="1.0"?><plist version="1.0"><dict>
            <key>maxParticles</key><integer>10</integer>
            <key>textureFileName</key><string>particles/star.png</string></dict></plist>)";
  writeLayout("kinds.csb", R"({ "root": { "name": "kinds", "children": [
      { "kind": "sprite", "name": "home", "picture": "home.png", "x": 50, "y": 60, "flipX": true },
      { "kind": "sprite", "name": "corner", "picture": "home.png", "rect": [0, 0, 10, 12] },
      { "kind": "sprite", "name": "lost", "picture": "nowhere.png" },
      { "kind": "loadingBar", "name": "bar", "picture": "bar.png", "percent": 40, "direction": "right" },
      { "kind": "text", "name": "title", "text": "Hello", "fontSize": 30, "color": "#FF8000" },
      { "kind": "particle", "name": "glow", "file": "particles/tiny.plist" },
      { "kind": "particle", "name": "later", "file": "particles/tiny.plist", "autoStart": false }
  ] } })");
  auto kinds = stage::loadLayout("kinds.csb");
  ASSERT_TRUE(kinds);

  auto* home = dynamic_cast<stage::Sprite*>(kinds->getChildByName("home"));
  // dynamic_cast gives null for a node of another kind as well as for a missing one, so this
  // checks both that "home" exists and that it is a sprite.
  ASSERT_TRUE(home);
  EXPECT_EQ(home->picture(), "home.png");
  EXPECT_EQ(home->contentSize(), (stage::Size{40, 30}));
  EXPECT_EQ(home->anchorPoint(), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(home->position(), (Vec2{50, 60}));
  EXPECT_TRUE(home->isFlippedX());

  auto* corner = dynamic_cast<stage::Sprite*>(kinds->getChildByName("corner"));
  ASSERT_TRUE(corner);
  // With a "rect" of [0, 0, 10, 12] the size is that of the cut-out part, not the 40x30 of the
  // whole picture.
  EXPECT_EQ(corner->contentSize(), (stage::Size{10, 12}));

  // A missing picture warns; the node stays so the code that looks it up still finds it.
  EXPECT_TRUE(dynamic_cast<stage::Sprite*>(kinds->getChildByName("lost")));

  auto* bar = dynamic_cast<stage::LoadingBar*>(kinds->getChildByName("bar"));
  ASSERT_TRUE(bar);
  EXPECT_FLOAT_EQ(bar->percent(), 40);
  EXPECT_EQ(bar->direction(), stage::LoadingBar::Direction::Right);
  // The layout names no anchor for any of these nodes, so the values checked are defaults of the
  // kind: the centre for a sprite or a loading bar, (0, 0) for a particle system.
  EXPECT_EQ(bar->anchorPoint(), (Vec2{0.5f, 0.5f}));

  auto* title = dynamic_cast<stage::Label*>(kinds->getChildByName("title"));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "Hello");
  EXPECT_FLOAT_EQ(title->fontSize(), 30);
  // "#FF8000" is read as pairs of hex digits: FF is 255, 80 is 128, 00 is 0. Six digits carry no
  // alpha, which is then 255.
  EXPECT_EQ(title->color(), (stage::Color{255, 128, 0, 255}));

  auto* glow = dynamic_cast<stage::ParticleSystem*>(kinds->getChildByName("glow"));
  auto* later = dynamic_cast<stage::ParticleSystem*>(kinds->getChildByName("later"));
  ASSERT_TRUE(glow && later);
  // "glow" leaves "autoStart" out and emits as soon as it is loaded; "later" sets it to false and
  // has to stay inactive.
  EXPECT_TRUE(glow->isEmitting());
  EXPECT_FALSE(later->isActive());
  EXPECT_EQ(glow->anchorPoint(), (Vec2{0, 0}));
}

TEST_F(LayoutKindsTest, FieldsOfTheWrongTypeRefuseTheFile) {
  // Being valid JSON is not enough. A number is no boolean ("visible": 1), a z order must be whole
  // (1.5 is refused), a "rect" needs more than three numbers, and a font size of -3 has the right
  // type but not the right range. The bad "tag" sits two levels below the root, so the refusal has
  // to travel up through both levels.
  constexpr const char* kBroken[] = {
      R"({ "root": { "kind": "sprite", "picture": 12 } })",
      R"({ "root": { "kind": "sprite", "picture": "a.png", "rect": [1, 2, 3] } })",
      R"({ "root": { "kind": "text", "color": "orange" } })",
      R"({ "root": { "kind": "text", "fontSize": -3 } })",
      R"({ "root": { "kind": "loadingBar", "direction": "up" } })",
      R"({ "root": { "kind": "particle", "autoStart": "yes" } })",
      R"({ "root": { "kind": "layout" } })",
      R"({ "root": { "visible": 1 } })",
      R"({ "root": { "z": 1.5 } })",
      R"({ "root": { "anchor": [0.5] } })",
      R"({ "root": { "opacity": null } })",
      R"({ "root": { "children": [ { "kind": "node", "children": [ { "tag": "seven" } ] } ] } })",
      R"({ "nodes": {} })",
      "",
  };
  for (const char* json : kBroken) {
    SCOPED_TRACE(json);
    // Each case replaces the same file, so the load below has to read the disk afresh for the case
    // to test its own text.
    writeLayout("broken.csb", json);
    EXPECT_FALSE(stage::loadLayout("broken.csb"));
  }
}

}  // namespace
