// Names and numbers that come from files and the host are kept in their place: asset names
// stay in the asset folder, and layouts, timelines and particle files ask for no more than a
// scene can use (each refusal is one error line).
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "stage/base/diagnostics.h"
#include "stage/layout/layout_reader.h"
#include "stage/layout/timeline.h"
#include "stage/node/node.h"
#include "stage/particle/particle_system.h"
#include "stage/resource/files.h"
#include "tests/support/render_fixture.h"

namespace {

namespace fs = std::filesystem;

class OutsideInput : public tutu::testing::RenderFixture {
 protected:
  // The listener holds `this`, so the destructor has to replace it with an empty one before
  // `errors` is gone. Otherwise a later error line would be written into a dead fixture.
  OutsideInput() {
    stage::setErrorListener([this](const std::string& line) { errors.push_back(line); });
  }
  ~OutsideInput() override { stage::setErrorListener({}); }

  // Missing folders are made first, since ofstream does not create them. The stream is a
  // temporary, closed at the end of its statement, so the text is on disk before the next line of
  // a test reads it.
  void write(const std::string& pathFromTop, const std::string& text) {
    fs::create_directories(fs::path(root() + pathFromTop).parent_path());
    std::ofstream(root() + pathFromTop) << text;
  }

  std::vector<std::string> errors;
};

TEST_F(OutsideInput, AssetNamesNeverLeaveTheAssetFolder) {
  // Beside the assets: a file no name may reach, and a folder whose name starts the same.
  write("secret.txt", "not an asset");
  // Compared as bare text, "assets-old" begins with "assets", so a check that ignores the
  // separator after the folder's name would let this file through.
  write("assets-old/old.txt", "not an asset either");
  write("assets/inside.txt", "an asset");
  write("assets/misc/found.txt", "an asset in a search folder");
  stage::files().addSearchFolder("misc");
  const std::string data = stage::files().writablePath();
  std::ofstream(data + "photo.txt") << "written by the game";
  std::ofstream(data + "../outside-data.txt") << "beside the writable folder";

  struct Case {
    std::string name;
    std::string resolved;  // "" for refused
  };
  const std::string assets = stage::files().root();
  // What counts is where a name ends up, not whether it holds "..": "misc/../inside.txt" goes down
  // one and up one and is accepted, with its path left as written, while "misc/../../secret.txt"
  // climbs one further and is refused.
  const Case cases[] = {
      {"inside.txt", assets + "inside.txt"},
      {"found.txt", assets + "misc/found.txt"},
      {"misc/../inside.txt", assets + "misc/../inside.txt"},
      {"../secret.txt", ""},
      {"misc/../../secret.txt", ""},
      {"../assets-old/old.txt", ""},
      {"../../../../../../../../etc/passwd", ""},
      {"/etc/passwd", ""},
      {root() + "secret.txt", ""},
      {assets + "../secret.txt", ""},
      {root() + "assets-old/old.txt", ""},
      {data + "../outside-data.txt", ""},
      // a name resolved once already, and what the game wrote, as full paths
      {assets + "inside.txt", assets + "inside.txt"},
      {data + "photo.txt", data + "photo.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(stage::files().resolve(c.name), c.resolved);
    // Every accepted file has some text in it, so empty text can stand for a refusal. The secret,
    // old and outside-data files do exist, so those names are not refused merely for want of a
    // file.
    EXPECT_EQ(stage::files().readText(c.name).empty(), c.resolved.empty());
  }
}

TEST_F(OutsideInput, ALayoutCannotIncludeAFileOutsideTheAssets) {
  const std::string leaf = R"({ "root": { "name": "leaf" } })";
  // The same valid layout lies inside and outside, so only its place can decide whether it loads.
  write("outside.csb", leaf);
  write("assets/inside.csb", leaf);
  write("assets/climbs.csb", R"({ "root": { "children": [ { "kind": "layout", "file": "../outside.csb" } ] } })");
  write("assets/stays.csb", R"({ "root": { "children": [ { "kind": "layout", "file": "inside.csb" } ] } })");
  // One refused include fails the whole layout; it is not built with that child left out.
  EXPECT_FALSE(stage::loadLayout("climbs.csb"));
  EXPECT_FALSE(stage::loadLayout("../outside.csb"));
  ASSERT_EQ(errors.size(), 2u);
  // The first line must name the file that was asked for, not just the layout that included it.
  EXPECT_NE(errors[0].find("../outside.csb"), std::string::npos) << errors[0];
  EXPECT_TRUE(stage::loadLayout("stays.csb"));
}

// Files of a few nodes each that would ask for a huge tree, a huge node or a frame count at
// the integer limit: refused with one error line; the largest allowed value still loads.
TEST_F(OutsideInput, LayoutsAndTimelinesAskForNoMoreThanAScreenCanShow) {
  struct Case {
    const char* what;
    std::string json;
    bool loads;
  };
  // The body is set beside a root with one child "a", the node the tracks below refer to by name.
  auto timeline = [](const std::string& body) {
    return R"({ "root": { "children": [ { "name": "a" } ] }, "timeline": )" + body + " }";
  };
  // Left open on purpose in the middle of the second key: each case adds that key's frame number,
  // its value and the closing brackets.
  const std::string key =
      R"("tracks": [ { "node": "a", "property": "opacity", "keys": [ { "frame": 0, "value": 0 }, { "frame": )";
  // The limits go by size, whatever the sign: -64 loads as 64 does, and -100000 is refused. For
  // frames, 1000000 still loads, both as an animation's end and as a key.
  const Case cases[] = {
      {"a huge scale", R"({ "root": { "scale": 1e6 } })", false},
      {"a huge scale on one side", R"({ "root": { "scale": [1, -100000] } })", false},
      {"the largest scale", R"({ "root": { "scale": [64, -64] } })", true},
      {"an animation up to the integer limit",
       timeline(R"({ "animations": [ { "name": "all", "start": 0, "end": 2147483647 } ] })"), false},
      {"a key at the integer limit", timeline("{ " + key + R"(2147483647, "value": 255 } ] } ] })"), false},
      {"a huge scale in a track",
       timeline(R"({ "tracks": [ { "node": "a", "property": "scale", "keys": [ { "frame": 0, "value": 1e9 } ] } ] })"),
       false},
      {"a frame rate of a billion", timeline(R"({ "frameRate": 1e9 })"), false},
      {"the last allowed frame",
       timeline(R"({ "animations": [ { "name": "all", "start": 0, "end": 1000000 } ], )" + key +
                R"(1000000, "value": 255 } ] } ] })"),
       true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list grows over the whole test, so it is emptied to count this case's lines alone.
    errors.clear();
    const std::string name = "case" + std::to_string(n++) + ".csb";
    write("assets/" + name, c.json);
    // A layout can load although its timeline is bad, so cases that have one must pass both steps.
    // The timeline is not tried once the layout has failed.
    const bool built = stage::loadLayout(name) != nullptr &&
                       (c.json.find("timeline") == std::string::npos || stage::Timeline::load(name) != nullptr);
    EXPECT_EQ(built, c.loads);
    EXPECT_EQ(errors.size(), c.loads ? 0u : 1u);
  }
}

// Eight includes of eight includes of eight: small files, a tree of hundreds of copies.
TEST_F(OutsideInput, IncludesFanOutOnlySoFar) {
  auto includesOf = [](const std::string& file, int times) {
    std::string children;
    for (int i = 0; i < times; ++i)
      children += std::string(i ? ", " : "") + R"({ "kind": "layout", "file": ")" + file + R"(" })";
    return R"({ "root": { "children": [ )" + children + " ] } }";
  };
  // No file lists more than eight includes, but they multiply: sixtyFour.csb brings in 8 + 64 = 72
  // layouts and loads, fiveHundred.csb 8 + 64 + 512 = 584 and is refused. A limit on each file's
  // own list would not catch that.
  write("assets/leaf.csb", R"({ "root": { "name": "leaf" } })");
  write("assets/eight.csb", includesOf("leaf.csb", 8));
  write("assets/sixtyFour.csb", includesOf("eight.csb", 8));
  write("assets/fiveHundred.csb", includesOf("sixtyFour.csb", 8));
  EXPECT_TRUE(stage::loadLayout("sixtyFour.csb"));
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(stage::loadLayout("fiveHundred.csb"));
  // The refusal happens deep in nested includes, yet it must be reported once, not again at each
  // level on the way out.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("included layouts"), std::string::npos) << errors[0];
}

TEST_F(OutsideInput, ParticlesLargerThanAFewScreensAreRefused) {
  struct Case {
    const char* key;
    const char* value;
    bool loads;
  };
  // Variances are held to a limit as the sizes are, and "inf" must not slip past it. A negative
  // size is not refused for its sign: -1 loads, -1e9 does not.
  const Case cases[] = {
      {"startParticleSize", "1e9", false},         {"finishParticleSize", "-1e9", false},
      {"startParticleSizeVariance", "1e7", false}, {"finishParticleSizeVariance", "inf", false},
      {"startParticleSize", "4096", true},         {"finishParticleSize", "-1", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value);
    errors.clear();
    const std::string name = "particles/case" + std::to_string(n++) + ".plist";
    // Apart from a small particle count, the file holds only the key under test. The two cases
    // that load show that the keys left out are no reason for a refusal or an error line.
    write("assets/" + name, std::string(R"(<plist version="1.0"><dict><key>maxParticles</key><integer>10</integer>)") +
                                "<key>" + c.key + "</key><real>" + c.value + "</real></dict></plist>");
    EXPECT_EQ(stage::ParticleSystem::create(name) != nullptr, c.loads);
    EXPECT_EQ(errors.size(), c.loads ? 0u : 1u);
  }
}

}  // namespace
