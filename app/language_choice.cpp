// Choosing the run's language among the asset root's.
#include "app/language_choice.h"

#include <cstdlib>

#include "stage/text/language.h"

namespace tutu::app {

// Settles which language code a run uses. A request is matched against the languages found in the
// asset root, and a miss yields English plus an error text; with no request, the environment is
// matched instead and a miss gives English with no error.
LanguageChoice chooseLanguage(const std::string& requested, const std::string& assetRoot) {
  const auto available = stage::availableLanguages(assetRoot);
  if (!requested.empty()) {
    if (auto code = stage::matchLanguage(requested, available)) return {*code, ""};
    return {kFallbackLanguage, "no language '" + requested + "' in the game; it speaks " + languageList(assetRoot)};
  }
  const auto fromEnvironment =
      stage::languageFromEnvironment(available, [](const char* name) { return std::getenv(name); });
  return {fromEnvironment.value_or(kFallbackLanguage), ""};
}

std::string languageList(const std::string& assetRoot) {
  std::string list;
  // The list is still empty before the first code, so no separator leads it.
  for (const std::string& code : stage::availableLanguages(assetRoot)) list += (list.empty() ? "" : ", ") + code;
  return list.empty() ? "none" : list;
}

}  // namespace tutu::app
