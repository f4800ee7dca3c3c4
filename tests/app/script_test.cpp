// The script parser: what each command accepts, and the lines it must refuse.
#include <gtest/gtest.h>

#include <string>

#include "app/script.h"

namespace tutu::app {
namespace {

using Kind = Command::Kind;

struct GoodLine {
  const char* line;
  Kind kind;
};

TEST(ScriptParser, AcceptsEveryCommand) {
  const GoodLine cases[] = {
      {"wait 1.5", Kind::Wait},
      {"tap 480 320", Kind::Tap},
      {"tap @home", Kind::Tap},
      {"down @spa/face", Kind::Down},
      {"move -10 700.5", Kind::Move},
      {"up", Kind::Up},
      {"wiggle @face 12", Kind::Wiggle},
      {"wiggle 100 200 3", Kind::Wiggle},
      {"down2 @btn1", Kind::Down},
      {"tap5 10 20", Kind::Tap},
      {"move3 @face", Kind::Move},
      {"up2", Kind::Up},
      {"wiggle4 @face 3", Kind::Wiggle},
      {"back", Kind::Back},
      {"shot menu-1", Kind::Shot},
      {"shot menu-1 game", Kind::Shot},
      {"shot gate overlays", Kind::Shot},
      {"print @", Kind::Print},
      {"print @next", Kind::Print},
      {"host returnFromBanner bundleid=90", Kind::Host},
      {"set video10Viewed bool true", Kind::Set},
      {"set adData int -3", Kind::Set},
      {"set adImagePath string /tmp/a picture.png", Kind::Set},
      {"expect-scene MainMenu", Kind::ExpectScene},
      {"set name string Zo\xc3\xab \xe2\x98\x85", Kind::Set},
      {"  \twait 0   # trailing comment", Kind::Wait},
  };
  for (const auto& c : cases) {
    const LineResult r = parseScriptLine(c.line, 1);
    ASSERT_TRUE(r.command.has_value()) << c.line << ": " << r.error;
    EXPECT_EQ(r.command->kind, c.kind) << c.line;
    EXPECT_TRUE(r.error.empty()) << c.line;
  }
}

TEST(ScriptParser, ReadsTheArguments) {
  const auto tap = parseScriptLine("tap 12.5 -3", 1).command;
  ASSERT_TRUE(tap);
  EXPECT_FALSE(tap->target.isNode);
  EXPECT_FLOAT_EQ(tap->target.point.x, 12.5f);
  EXPECT_FLOAT_EQ(tap->target.point.y, -3.0f);

  const auto node = parseScriptLine("wiggle @spa/face 7", 1).command;
  ASSERT_TRUE(node);
  EXPECT_TRUE(node->target.isNode);
  EXPECT_EQ(node->target.path, "spa/face");
  EXPECT_EQ(node->count, 7);

  const auto reply = parseScriptLine("host returnFromUnity bundleid=10 extra=a=b", 1).command;
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->name, "returnFromUnity");
  EXPECT_EQ(reply->params, (stage::Bridge::Params{{"bundleid", "10"}, {"extra", "a=b"}}));

  const auto text = parseScriptLine("set newImagePath string  my picture.png  ", 1).command;
  ASSERT_TRUE(text);
  EXPECT_EQ(text->type, ValueType::String);
  EXPECT_EQ(text->text, "my picture.png");

  const auto flag = parseScriptLine("set video10Viewed bool false", 1).command;
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->type, ValueType::Bool);
  EXPECT_FALSE(flag->boolValue);

  using Picture = Command::Picture;
  const std::pair<const char*, Picture> shots[] = {
      {"shot a", Picture::Default}, {"shot a game", Picture::GameOnly}, {"shot a overlays", Picture::WithOverlays}};
  for (const auto& [line, picture] : shots) {
    const auto shot = parseScriptLine(line, 1).command;
    ASSERT_TRUE(shot) << line;
    EXPECT_EQ(shot->name, "a");
    EXPECT_EQ(shot->picture, picture) << line;
  }

  // Finger 1 is touch 0; a number on the end names another finger.
  const struct {
    const char* line;
    int finger;
  } fingers[] = {{"down @foam", 0}, {"down2 @foam", 1}, {"move3 1 2", 2}, {"up5", 4}, {"tap2 @btn1", 1}};
  for (const auto& f : fingers) {
    const auto c = parseScriptLine(f.line, 1).command;
    ASSERT_TRUE(c) << f.line;
    EXPECT_EQ(c->finger, f.finger) << f.line;
  }

  const auto printLayer = parseScriptLine("print @", 1).command;
  ASSERT_TRUE(printLayer);
  EXPECT_TRUE(printLayer->target.isNode);
  EXPECT_EQ(printLayer->target.path, "");
}

TEST(ScriptParser, BlankAndCommentLinesHoldNothing) {
  for (const char* line : {"", "   ", "# a note", "\t# indented note", "\r"}) {
    const LineResult r = parseScriptLine(line, 1);
    EXPECT_FALSE(r.command) << '"' << line << '"';
    EXPECT_TRUE(r.error.empty()) << '"' << line << '"';
  }
}

TEST(ScriptParser, RefusesBadLines) {
  const char* cases[] = {
      "jump 3",                     // unknown command
      "Wait 1",                     // commands are lower case
      "wait",                       // missing number
      "wait soon",                  // not a number
      "wait -1",                    // negative time
      "wait 1e9",                   // longer than any run should be
      "wait nan",                   // not a finite number
      "wait 1 2",                   // one number only
      "tap",                        // missing target
      "tap 10",                     // half a point
      "tap 10 x",                   // bad coordinate
      "tap 10 20 30",               // too many numbers
      "tap @",                      // an empty path touches nothing
      "tap home",                   // a path needs its @
      "tap inf 3",                  // not finite
      "wiggle @face",               // missing count
      "wiggle @face 0",             // no moves
      "wiggle @face 2.5",           // count is whole
      "up now",                     // takes no arguments
      "back 2",                     // takes no arguments
      "up6",                        // five fingers at most
      "down1 @foam",                // finger 1 has no number
      "tap0 1 2",                   // nor is there a finger 0
      "back2",                      // only touches have fingers
      "wait2 1",                    // nor do waits
      "up2 now",                    // another finger's up takes no arguments either
      "down2",                      // nor its down without a target
      "shot",                       // missing name
      "shot ../escape",             // a shot stays in its folder
      "shot a/b",                   // no folders either
      "shot .hidden",               // no dot files
      "shot a everything",          // game or overlays
      "shot ../escape game",        // the name is checked with a picture kind too
      "shot a game overlays",       // one kind
      "print 10 20",                // print needs a node
      "print",                      // missing target
      "host",                       // missing message name
      "host returnFromBanner 90",   // parameters are KEY=VALUE
      "host returnFromBanner =90",  // empty key
      "set key",                    // missing type and value
      "set key float 1.5",          // unknown type
      "set key bool yes",           // bool is true or false
      "set key int 1.5",            // int is whole
      "set key int 99999999999",    // out of int range
      "set key int",                // missing value
      "expect-scene",               // missing name
      "expect-scene Main Menu",     // one name
      "set k string \xff\xfe",      // not UTF-8
      "host x a=\xc3",              // a cut-short character
      "set k string \xed\xa0\x80",  // a surrogate
      "set k string \xe0\x80\xaf",  // an overlong slash
      "host x a=\xf4\x90\x80\x80",  // past U+10FFFF
  };
  for (const char* line : cases) {
    const LineResult r = parseScriptLine(line, 4);
    EXPECT_FALSE(r.command) << line;
    EXPECT_EQ(r.error.rfind("line 4: ", 0), 0u) << line << " -> " << r.error;
  }
}

TEST(ScriptParser, AScriptStopsAtItsFirstBadLine) {
  const Script good = parseScript("# demo\nwait 1\n\ntap @home\nshot menu\n");
  ASSERT_FALSE(good.error) << good.error->message;
  ASSERT_EQ(good.commands.size(), 3u);
  EXPECT_EQ(good.commands[1].line, 4);

  const Script bad = parseScript("wait 1\ntap @home\nwait\nshot menu\n");
  ASSERT_TRUE(bad.error);
  EXPECT_EQ(bad.error->line, 3);
  EXPECT_TRUE(bad.commands.empty());  // nothing of a broken script runs
}

}  // namespace
}  // namespace tutu::app
