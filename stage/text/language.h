// The player's language: one of those the asset root carries a folder for ("lang/fr/"),
// picked once at start from the command line or the environment as gettext reads it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

// Below the asset root: each language's own files (voices, worded pictures), looked up
// before the root's.
inline constexpr std::string_view kLanguageFolders = "lang/";

// Codes of the languages under `assetRoot`'s language folders, sorted ("de", "en", "pt_BR").
std::vector<std::string> availableLanguages(const std::string& assetRoot);

// The available language a locale or language name means: "pt-br", "pt_BR.UTF-8" and
// "pt_BR@euro" mean "pt_BR"; "pt_PT" or "pt" fall to another "pt" when there is no exact
// one. Nothing for "C", "POSIX", "" or a language the game does not have.
std::optional<std::string> matchLanguage(std::string_view wanted, const std::vector<std::string>& available);

// The language the environment asks for: each entry of LANGUAGE ("fr:de") in turn, then the
// first of LC_ALL, LC_MESSAGES and LANG that is set. Nothing when none names an available one.
using EnvironmentReader = std::function<const char*(const char*)>;
std::optional<std::string> languageFromEnvironment(const std::vector<std::string>& available,
                                                   const EnvironmentReader& getenv);

}  // namespace stage
