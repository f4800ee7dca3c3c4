// Picking the player's language from locale names and the environment, and finding that
// language's files before the root's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "stage/resource/files.h"
#include "stage/text/language.h"

namespace stage {
namespace {

// Language choice is checked first as plain matching, of locale names and of a made-up environment
// against this list, then on disk, where a temporary tree of files shows which copy of a name is
// found. The folder tests do not use this list: their languages come from the folders under
// "lang". In those tests the root and search folders are set first, then the language folder is
// switched on the same object, so answers found under one setting must not survive into the next.
const std::vector<std::string> kAvailable = {"de", "en", "fr", "pt_BR"};

TEST(LanguageMatch, LocaleNamesMeanTheGamesLanguages) {
  struct Case {
    const char* wanted;
    const char* found;  // "" for none
  };
  // Case and the choice of "-" or "_" make no difference, and what follows "." or "@" is ignored.
  // A region the list lacks falls back to the same language: "fr_CA" gives "fr", and "pt_PT" gives
  // "pt_BR", the one Portuguese entry. The language part must match as a whole, so "frx" is not
  // taken for "fr".
  const Case cases[] = {
      {"fr", "fr"},
      {"fr_FR.UTF-8", "fr"},
      {"fr_CA", "fr"},
      {"de_AT@euro", "de"},
      {"pt_BR.UTF-8", "pt_BR"},
      {"pt-br", "pt_BR"},
      {"PT_br", "pt_BR"},
      {"pt", "pt_BR"},
      {"pt_PT", "pt_BR"},
      {"en_GB", "en"},
      {"C", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
      {"eo", ""},
      {"frx", ""},
  };
  for (const Case& c : cases) {
    const auto found = matchLanguage(c.wanted, kAvailable);
    EXPECT_EQ(found.value_or(""), c.found) << "'" << c.wanted << "'";
  }
}

TEST(LanguageMatch, TheEnvironmentIsReadInGettextsOrder) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    Env env;
    const char* found;  // "" for none: the caller's fallback
    const char* why;
  };
  // A LANGUAGE with no usable entry lets the search go on, but a locale variable that is set ends
  // it: with LC_ALL "C" and LANG "de_DE" the answer is none, not "de".
  const Case cases[] = {
      {{{"LANGUAGE", "de:fr"}, {"LC_ALL", "fr_FR"}}, "de", "LANGUAGE comes first"},
      {{{"LANGUAGE", "eo:fr"}}, "fr", "LANGUAGE's later entries count when the first is unknown"},
      {{{"LANGUAGE", "eo"}, {"LANG", "de_DE.UTF-8"}}, "de", "a LANGUAGE of no known entry falls to the locale"},
      {{{"LANGUAGE", ""}, {"LC_ALL", "fr_FR"}, {"LANG", "de_DE"}}, "fr", "an empty variable counts as unset"},
      {{{"LC_MESSAGES", "pt_BR"}, {"LANG", "de_DE"}}, "pt_BR", "LC_MESSAGES before LANG"},
      {{{"LC_ALL", "C"}, {"LANG", "de_DE"}}, "", "LC_ALL=C overrides LANG, as setlocale has it"},
      {{{"LANG", "ja_JP.UTF-8"}}, "", "a language the game lacks"},
      {{}, "", "nothing set"},
  };
  for (const Case& c : cases) {
    // Stands in for getenv, with null for an unset variable, so the machine's own locale cannot
    // change the result. The pointer returned stays valid because it points into the case's own
    // map.
    const auto found = languageFromEnvironment(kAvailable, [&c](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(found.value_or(""), c.found) << c.why;
  }
}

class LanguageFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's final name over the X's, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/tutu-language-test-XXXXXX";
    root_ = ::mkdtemp(pattern);
    for (const char* file :
         {"lang/fr/sounds/welcome.mp3", "lang/en/sounds/welcome.mp3", "lang/fr/sounds/only-fr.mp3",
          "sounds/welcome.mp3", "sounds/tap.mp3", "lang/fr/promotion/yesBtn.png", "promotion/yesBtn.png"}) {
      // An output stream creates the file but not its folders, so these come first.
      std::filesystem::create_directories((root_ / file).parent_path());
      std::ofstream(root_ / file) << file;
    }
    std::ofstream(root_ / "lang" / "README") << "a file among the folders is no language";
    files_.setRoot(root_.string());
    files_.addSearchFolder("sounds");
    files_.addSearchFolder("promotion");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  // The expected paths have no leading slash, so this relies on root() ending in one, although
  // SetUp passes none. substr throws when the path is shorter than the root, which is why the
  // checks for a file that is not found compare resolve's result directly.
  std::string below(const std::string& path) const { return path.substr(files_.root().size()); }

  std::filesystem::path root_;
  Files files_;
};

TEST_F(LanguageFolders, TheLanguagesAreTheFoldersTheRootHas) {
  // The order is part of the check: "en" comes before "fr" though the "fr" folder was made first.
  EXPECT_EQ(availableLanguages(root_.string()), (std::vector<std::string>{"en", "fr"}));
  EXPECT_TRUE(availableLanguages((root_ / "nowhere").string()).empty());
}

TEST_F(LanguageFolders, TheLanguagesFilesComeBeforeTheRootsWithTheSearchFoldersToo) {
  // Found once before a language is chosen: the choice must not find the old answer.
  EXPECT_EQ(below(files_.resolve("welcome.mp3")), "sounds/welcome.mp3");
  files_.setLanguageFolder("lang/fr");
  EXPECT_EQ(below(files_.resolve("sounds/welcome.mp3")), "lang/fr/sounds/welcome.mp3");
  EXPECT_EQ(below(files_.resolve("welcome.mp3")), "lang/fr/sounds/welcome.mp3") << "through a search folder";
  EXPECT_EQ(below(files_.resolve("yesBtn.png")), "lang/fr/promotion/yesBtn.png");
  EXPECT_EQ(below(files_.resolve("tap.mp3")), "sounds/tap.mp3") << "what no language has comes from the root";

  // The trailing slash is deliberate: a folder given with or without one must work the same.
  files_.setLanguageFolder("lang/en/");
  EXPECT_EQ(below(files_.resolve("welcome.mp3")), "lang/en/sounds/welcome.mp3");
  // From "lang/en" this name does lead to an existing file on disk, so only a refusal of ".."
  // keeps it from being found.
  EXPECT_EQ(files_.resolve("../fr/sounds/only-fr.mp3"), "") << "a name cannot climb into another language";
  EXPECT_EQ(files_.resolve("sounds/only-fr.mp3"), "") << "another language's file is not used";

  files_.setLanguageFolder("");
  EXPECT_EQ(below(files_.resolve("welcome.mp3")), "sounds/welcome.mp3");
}

}  // namespace
}  // namespace stage
