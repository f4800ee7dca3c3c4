// Grown-up texts in the player's language, through gettext: the game's catalogues are
// compiled from its .po files into the asset root's "locale/<code>/LC_MESSAGES/<domain>.mo".
// The English text is the key, so English needs no catalogue and a text a catalogue lacks
// reads in English.
#pragma once

#include <string>
#include <string_view>

namespace stage {

// Below the asset root: "<code>/LC_MESSAGES/<domain>.mo" for each language but English.
inline constexpr const char* kLocaleFolder = "locale/";

// Marks a constant as a text to translate where it is shown (the catalogue tools look for
// `textId("...")`, `tr("...")` and `trIn("context", "...")`).
constexpr const char* textId(const char* english) { return english; }

// From now on texts come from `domain`'s catalogues in `localeFolder` for `language` ("fr").
// The process's message locale is set for it; numbers and the rest of the locale stay "C".
void useTexts(const std::string& localeFolder, const std::string& domain, const std::string& language);
const std::string& textLanguage();

const char* tr(const char* english);
std::string tr(const std::string& english);
// One English text with two meanings is told apart by a context ("number", "seven").
std::string trIn(const char* context, const std::string& english);
// A translated pattern with "%s" (or "%1$s", "%2$s" where a language turns the order round)
// filled in with `first` and `second`.
std::string trFormat(const char* english, std::string_view first, std::string_view second);

}  // namespace stage
