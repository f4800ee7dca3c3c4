// The grown-up texts in each language: the catalogues baked from the game's .po files, the
// parental gate's sum read in the language's own number words, the layouts' words.
#include <gtest/gtest.h>

#include <string>

#include "game/launch/app_delegate.h"
#include "host/host_tables.h"
#include "host/parental_gate.h"
#include "host/pause_hold.h"
#include "stage/node/label.h"
#include "stage/text/texts.h"
#include "tests/support/game_harness.h"

namespace tutu {
namespace {

// Switches the process-wide texts to one language by loading its catalogue from the asset root's
// locale folder. The tests then read numbers, sums, the parental gate's question and a layout's
// title through the same translation calls the host uses, and compare them with literal words. The
// language is shared state, so the fixture goes back to English after each test. The French dialog
// test names its language in the harness options instead.
void speak(const std::string& language) {
  stage::useTexts(std::string(TUTU_ASSET_ROOT) + "/" + stage::kLocaleFolder, kTextDomain, language);
}

class Texts : public ::testing::Test {
 protected:
  // Runs even when an ASSERT has ended the test early, so a failure in one language does not spill
  // into the next test.
  void TearDown() override { speak("en"); }
};

TEST_F(Texts, NumbersAndSumsReadAsEachLanguageSaysThem) {
  struct Case {
    const char* language;
    const char* twentyThree;
    const char* thirtyOne;
    const char* sum;  // 23 and 5 in the gate's words
  };
  // 23 and 31 are picked apart because languages join them differently: French has a plain hyphen
  // in "vingt-trois" but "et" in "trente et un", while German and Dutch put the unit before the
  // ten.
  const Case cases[] = {
      {"en", "twenty-three", "thirty-one", "twenty-three plus five"},
      {"fr", "vingt-trois", "trente et un", "vingt-trois plus cinq ?"},
      {"de", "dreiundzwanzig", "einunddreißig", "dreiundzwanzig plus fünf?"},
      {"es", "veintitrés", "treinta y uno", "veintitrés más cinco?"},
      {"it", "ventitré", "trentuno", "ventitré più cinque?"},
      {"pt_BR", "vinte e três", "trinta e um", "vinte e três mais cinco?"},
      {"pl", "dwadzieścia trzy", "trzydzieści jeden", "dwadzieścia trzy plus pięć?"},
      {"nl", "drieëntwintig", "eenendertig", "drieëntwintig plus vijf?"},
  };
  for (const Case& c : cases) {
    speak(c.language);
    EXPECT_EQ(host::numberInWords(23), c.twentyThree) << c.language;
    EXPECT_EQ(host::numberInWords(31), c.thirtyOne) << c.language;
    EXPECT_EQ(stage::trFormat(host::texts::gateSum, host::numberInWords(23), host::numberInWords(5)), c.sum)
        << c.language;
  }
}

TEST_F(Texts, TheGateAsksInThePlayersLanguage) {
  speak("de");
  host::PauseHold pause;
  // A fixed seed gives the same sum on every run, so a failure can be repeated.
  host::ParentalGate gate(pause, host::ParentalGate::seededPicker(3));
  ASSERT_TRUE(gate.ask(host::GateFor::Store, [] {}));
  const int a = gate.answer();
  bool found = false;
  // The gate gives away only the total, so each first number from 10 to 39 is tried with the rest
  // as the second. A total of 28, for example, would be matched at 23 by the pair 23 and 5.
  for (int first = 10; first < 40; ++first)
    found = found || gate.question() == stage::trFormat(host::texts::gateSum, host::numberInWords(first),
                                                        host::numberInWords(a - first));
  EXPECT_TRUE(found) << gate.question();
  // Checks that "plus" stands as a word of its own. Were it missing, the left side would be npos
  // and the right side npos + 1, which wraps to 0, so the check fails then too.
  EXPECT_EQ(gate.question().find("plus"), gate.question().find(" plus ") + 1);
  EXPECT_EQ(gate.question().find("and"), std::string::npos) << "no English word in " << gate.question();
  gate.close();
}

TEST_F(Texts, PatternsTakeTheirWordsInTheOrderTheLanguageWants) {
  speak("en");
  struct Case {
    const char* pattern;
    const char* filled;
  };
  // Both words are passed to each pattern. Numbered places may swap them, "%%" gives one percent
  // sign, a word without a place is dropped, and "%d" or a lone "%" at the end stays as written.
  const Case cases[] = {{"%s plus %s", "a plus b"},
                        {"%2$s, then %1$s", "b, then a"},
                        {"100%% %s", "100% a"},
                        {"%d stays", "%d stays"},
                        {"ends in %", "ends in %"}};
  for (const Case& c : cases) EXPECT_EQ(stage::trFormat(c.pattern, "a", "b"), c.filled) << c.pattern;
}

// A scene's layout words are translated as it is built: the exit dialog in French.
TEST_F(Texts, LayoutWordsComeInThePlayersLanguage) {
  testing::GameHarness::Options options;
  options.language = "fr";
  // The language has to be in the options before the game is built, because a scene's words are
  // fixed while it is being built.
  testing::GameHarness game(options);
  game.advance(9);
  ASSERT_EQ(game.sceneName(), "MainMenu");
  game.back();
  game.advance(1.5);
  // The cast gives null both for a missing node and for one that is not a label, so the next check
  // covers the two.
  auto* title = dynamic_cast<stage::Label*>(game.node("text/title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Quitter le jeu ?");
}

}  // namespace
}  // namespace tutu
