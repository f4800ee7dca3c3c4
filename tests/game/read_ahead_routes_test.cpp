// While a scene plays, the layouts of the scenes one tap away are read before the child taps:
// from the hub the menu's and every activity's, from an activity its next one's and the
// hub's, and nothing else (a scene not one tap away would only cost time and memory).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scene_base/routes.h"
#include "stage/director/director.h"
#include "stage/layout/parsed_files.h"
#include "stage/resource/files.h"
#include "tests/support/game_harness.h"

namespace tutu::testing {
namespace {

bool parsed(const char* layout) { return stage::layout::isParsed(stage::files().resolve(layout)); }

TEST(ReadAheadRoutes, APlayedSceneReadsTheLayoutsOfTheScenesOneTapAway) {
  const struct {
    SceneId playing;
    std::vector<const char*> oneTapAway;
    std::vector<const char*> further;
  } kCases[] = {
      {SceneId::Hub,
       {"main.csb", "spa.csb", "dressUp.csb", "makeUp.csb", "hairSalon.csb", "hospital.csb", "theater.csb"},
       {}},
      {SceneId::Hospital, {"theater.csb", "selection.csb"}, {"spa.csb", "main.csb"}},
      {SceneId::Theater, {"selection.csb"}, {"spa.csb", "hospital.csb"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.playing));
    GameHarness game(GameHarness::Options{.launch = false});
    stage::director().runWithScene(newScene(c.playing));
    for (const char* layout : c.oneTapAway) EXPECT_FALSE(parsed(layout)) << layout << " before any frame";
    game.advance(10);
    for (const char* layout : c.oneTapAway) EXPECT_TRUE(parsed(layout)) << layout;
    for (const char* layout : c.further) EXPECT_FALSE(parsed(layout)) << layout;
  }
}

}  // namespace
}  // namespace tutu::testing
