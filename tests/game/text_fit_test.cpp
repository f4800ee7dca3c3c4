// Every grown-up text of every language in the font the game ships: no character without a
// glyph, and no line of a layout or of the host's own cards wider than what it sits on.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/banner.h"
#include "host/host_tables.h"
#include "host/interstitial.h"
#include "host/overlay_paint.h"
#include "host/pause_hold.h"
#include "host/rewarded_video.h"
#include "host/toasts.h"
#include "stage/layout/layout_reader.h"
#include "stage/node/label.h"
#include "stage/node/node.h"
#include "stage/text/fonts.h"
#include "stage/text/language.h"
#include "stage/text/texts.h"
#include "tests/support/game_harness.h"

namespace tutu {
namespace {

namespace fs = std::filesystem;

// The code points of a UTF-8 string (the catalogues and layouts are UTF-8 throughout).
std::vector<char32_t> codePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// (context, English) of every text in the catalogues' template.
std::vector<std::pair<std::string, std::string>> templateTexts() {
  std::ifstream in(std::string(TUTU_SOURCE_DIR) + "/assets/po/tutu.pot");
  std::vector<std::pair<std::string, std::string>> texts;
  std::string context;
  const auto unquoted = [](const std::string& line, std::size_t from) {
    std::string out;
    for (std::size_t i = line.find('"', from) + 1; i + 1 < line.size(); ++i) {
      if (line[i] == '\\' && i + 2 < line.size()) ++i;
      out += line[i];
    }
    return out;
  };
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("msgctxt ", 0) == 0) context = unquoted(line, 7);
    if (line.rfind("msgid ", 0) == 0) {
      const std::string id = unquoted(line, 5);
      if (!id.empty()) texts.emplace_back(context, id);
      context.clear();
    }
  }
  return texts;
}

// The baked layouts that hold text nodes.
std::vector<std::string> layoutsWithText() {
  std::vector<std::string> names;
  const fs::path root = TUTU_ASSET_ROOT;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".csb") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().find("\"kind\": \"text\"") != std::string::npos ||
        text.str().find("\"kind\":\"text\"") != std::string::npos)
      names.push_back(fs::relative(entry.path(), root).string());
  }
  return names;
}

void collectLabels(stage::Node* node, std::vector<stage::Label*>& labels) {
  if (auto* label = dynamic_cast<stage::Label*>(node)) labels.push_back(label);
  for (const auto& child : node->children()) collectLabels(child.get(), labels);
}

stage::Node* cardBeside(stage::Node* label) {
  for (const auto& sibling : label->parent()->children())
    if (sibling->name() == "card") return sibling.get();
  return nullptr;
}

class TextFit : public ::testing::TestWithParam<std::string> {};

TEST_P(TextFit, EveryTextHasItsGlyphsAndEveryLayoutLineFitsItsCard) {
  const std::string language = GetParam();
  testing::GameHarness::Options options;
  options.launch = false;
  options.language = language;
  testing::GameHarness game(options);
  TTF_Font* font = stage::fonts().ofSize(24);
  ASSERT_NE(font, nullptr) << "the game's font " << stage::fonts().path();

  const auto texts = templateTexts();
  ASSERT_FALSE(texts.empty());
  for (const auto& [context, english] : texts) {
    const std::string shown = context.empty() ? stage::tr(english) : stage::trIn(context.c_str(), english);
    for (char32_t cp : codePoints(shown))
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
          << language << ": no glyph U+" << std::hex << static_cast<unsigned>(cp) << " in '" << shown << "'";
  }

  const auto layouts = layoutsWithText();
  ASSERT_FALSE(layouts.empty());
  for (const std::string& name : layouts) {
    auto root = stage::loadLayout(name);
    ASSERT_NE(root, nullptr) << name;
    std::vector<stage::Label*> labels;
    collectLabels(root.get(), labels);
    for (stage::Label* label : labels) {
      const stage::Node* card = cardBeside(label);
      if (!card) continue;
      // The card's art has a rim: words keep a twentieth of its width clear on each side.
      const stage::Rect box = card->boundingBox(), line = label->boundingBox();
      const float rim = box.size.width / 20;
      EXPECT_GT(line.size.width, 0) << name << ": " << label->text() << " drew nothing";
      EXPECT_GE(line.minX(), box.minX() + rim)
          << language << ", " << name << ": '" << label->text() << "' runs off its card";
      EXPECT_LE(line.maxX(), box.maxX() - rim)
          << language << ", " << name << ": '" << label->text() << "' runs off its card";
      EXPECT_GE(line.minY(), box.minY()) << name << ": " << label->text();
      EXPECT_LE(line.maxY(), box.maxY()) << name << ": " << label->text();
    }
  }
}

// A line of a host card keeps the same rim clear as a layout's, and stays inside top to bottom.
void expectFits(const host::OverlayLine& line, const std::string& where) {
  host::OverlayText text;
  const float width = text.measure(line.text, line.height);
  const float rim = line.room.w / 20;
  EXPECT_GT(width, 0) << where << ": '" << line.text << "' drew nothing";
  EXPECT_GE(line.centre.x - width / 2, line.room.x + rim) << where << ": '" << line.text << "' runs off";
  EXPECT_LE(line.centre.x + width / 2, line.room.x + line.room.w - rim) << where << ": '" << line.text << "' runs off";
  EXPECT_GE(line.centre.y - line.height / 2, line.room.y) << where << ": '" << line.text << "'";
  EXPECT_LE(line.centre.y + line.height / 2, line.room.y + line.room.h) << where << ": '" << line.text << "'";
}

void expectAllFit(const std::vector<host::OverlayLine>& lines, const std::string& where) {
  EXPECT_FALSE(lines.empty()) << where << " shows no text";
  for (const host::OverlayLine& line : lines) expectFits(line, where);
}

// The cards the host draws over the game (the parental gate shrinks its lines to fit, so it is
// left out), on a small phone's frame and a full-HD one.
TEST_P(TextFit, EveryHostCardLineFitsWhatItSitsOn) {
  const std::string language = GetParam();
  testing::GameHarness::Options options;
  options.launch = false;
  options.language = language;
  testing::GameHarness game(options);

  for (const stage::Size frame : {stage::Size{480, 320}, stage::Size{1920, 1280}}) {
    const std::string at = language + " at " + std::to_string(static_cast<int>(frame.width)) + "px";
    host::PauseHold pause;
    host::RewardedVideo video(host::HostOptions::Video::Ask, pause);
    ASSERT_TRUE(video.request("10"));
    expectAllFit(video.lines(frame), at + ", the video's question");
    video.watch();
    expectAllFit(video.lines(frame), at + ", the video playing");

    host::Interstitial advert(true, 0, pause);
    advert.request();
    advert.update(0);
    expectAllFit(advert.lines(frame), at + ", the advert");

    host::Banner banner(static_cast<int>(frame.height / 10), 0);
    banner.request();
    banner.update(0);
    expectFits(banner.badgeLine(frame), at + ", the banner's badge");

    // Toasts shrink a line that runs too long; none of the host's own should need to.
    const host::Toasts::Room room = host::Toasts::roomFor(frame);
    for (const char* english : host::texts::toasts) {
      host::OverlayText text;
      const std::string shown = stage::tr(english);
      EXPECT_LE(text.measure(shown, room.textHeight), room.widest) << at << ": the toast '" << shown << "' shrinks";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::ValuesIn(stage::availableLanguages(TUTU_ASSET_ROOT)),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
}  // namespace tutu
