// Reading ahead: every layout a scene will need is parsed before it is built, a little each
// frame and never during a fade, and a broken or missing file is left for the scene to report.
#include "stage/layout/read_ahead.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "stage/base/diagnostics.h"
#include "stage/layout/layout_reader.h"
#include "stage/layout/parsed_files.h"
#include "stage/node/node.h"
#include "stage/resource/files.h"
#include "tests/support/stage_driver.h"

namespace {

namespace fs = std::filesystem;

class ReadAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tutu-read-ahead-test-XXXXXX";
    root_ = ::mkdtemp(pattern);
    // The rig includes a part that leads back to the rig and names a file that is not there.
    write("rig.csb", R"({"root": {"name": "rig", "children": [{"include": {"file": "part.csb"}}],
                         "picture": "face.png"}})");
    write("part.csb", R"({"root": {"name": "part", "children": [{"include": {"file": "rig.csb"}},
                          {"include": {"file": "nowhere.csb"}}]}})");
    write("broken.csb", "{ \"root\": ");
    write("face.png", "");
    stage::files().setRoot(root_.string());
    stage::files().clearSearchFolders();
    stage::layout::forgetParsedFiles();
    stage::readAhead().clear();
    stage::setErrorListener([this](const std::string& message) { errors_.push_back(message); });
  }
  void TearDown() override {
    stage::setErrorListener({});
    stage::readAhead().clear();
    stage::layout::forgetParsedFiles();
    fs::remove_all(root_);
  }
  void write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
  bool parsed(const std::string& name) const { return stage::layout::isParsed((root_ / name).string()); }

  tutu::testing::StageDriver driver_;
  fs::path root_;
  std::vector<std::string> errors_;
};

TEST_F(ReadAheadTest, EveryIncludedLayoutIsParsedOneAFrameAndFaultsAreLeftToTheScene) {
  stage::readAhead().start({"rig.csb", "broken.csb", "nowhere.csb"});
  ASSERT_TRUE(stage::readAhead().step());
  EXPECT_TRUE(parsed("rig.csb"));
  EXPECT_FALSE(parsed("part.csb")) << "a frame parses one layout at most";

  for (int frame = 0; frame < 20 && stage::readAhead().step(); ++frame) {
  }
  EXPECT_TRUE(stage::readAhead().done()) << "a layout that leads back to another is read once";
  EXPECT_TRUE(parsed("part.csb"));
  EXPECT_FALSE(parsed("broken.csb"));
  EXPECT_TRUE(errors_.empty()) << errors_.front();

  // The scene that needs the broken file still hears what is wrong with it.
  EXPECT_EQ(stage::loadLayout("broken.csb"), nullptr);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_.front().find("broken.csb"), std::string::npos) << errors_.front();
}

TEST_F(ReadAheadTest, NothingIsReadWhileASceneChangeFades) {
  driver_.director().runWithScene(std::make_unique<stage::Scene>());
  stage::readAhead().start({"rig.csb"});
  driver_.director().replaceScene(std::make_unique<stage::Scene>(), 0.5);
  driver_.advance(0.4);
  EXPECT_FALSE(parsed("rig.csb"));
  driver_.advance(0.2);
  EXPECT_TRUE(parsed("rig.csb")) << "read in the first frames after the fade";
}

}  // namespace
