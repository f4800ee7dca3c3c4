// Every grown-up text of every language in the font the game ships: no character without a
// glyph, and no line of a layout wider than the card it sits on.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::ValuesIn(stage::availableLanguages(TUTU_ASSET_ROOT)),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
}  // namespace tutu
