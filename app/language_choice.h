// The language a run plays in: `--lang` when given, else the environment's, else English.
#pragma once

#include <string>

namespace tutu::app {

// The language of the strings the code is written in, and of a run nothing else matches.
inline constexpr const char* kFallbackLanguage = "en";

struct LanguageChoice {
  std::string code;   // a language the asset root has ("pt_BR"), or English
  std::string error;  // set when `requested` names a language the game does not speak
};

// `requested` is --lang's value ("" when not given).
LanguageChoice chooseLanguage(const std::string& requested, const std::string& assetRoot);

// "de, en, es, ..." for messages and --help.
std::string languageList(const std::string& assetRoot);

}  // namespace tutu::app
