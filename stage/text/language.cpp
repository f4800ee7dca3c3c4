// Matching locale names against the languages the asset root has.
#include "stage/text/language.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace stage {

namespace {

// "pt-br.UTF-8@euro" -> "pt_BR": gettext's spelling of the folders.
std::string normalised(std::string_view name) {
  // Without a '.' or '@' the search gives npos, and substr then keeps the whole name.
  name = name.substr(0, name.find_first_of(".@"));
  std::string out;
  bool territory = false;
  for (char c : name) {
    // The first separator switches the rest of the name to upper case, and either separator comes
    // out as '_', so "PT-br" and "pt_BR" give the same code.
    if (c == '-' || c == '_') {
      territory = true;
      out += '_';
    } else {
      // toupper and tolower are undefined for negative values, which a plain char can hold for
      // bytes above 127.
      const auto u = static_cast<unsigned char>(c);
      out += static_cast<char>(territory ? std::toupper(u) : std::tolower(u));
    }
  }
  return out;
}

std::string_view languagePart(std::string_view code) { return code.substr(0, code.find('_')); }

bool has(const std::vector<std::string>& available, std::string_view code) {
  return std::find(available.begin(), available.end(), code) != available.end();
}

}  // namespace

std::vector<std::string> availableLanguages(const std::string& assetRoot) {
  std::vector<std::string> codes;
  std::error_code ec;
  const std::filesystem::path folders = std::filesystem::path(assetRoot) / kLanguageFolders;
  // With the error code passed in, a missing folder gives an empty range instead of an exception,
  // and so an empty list.
  for (const auto& entry : std::filesystem::directory_iterator(folders, ec))
    if (entry.is_directory(ec)) codes.push_back(entry.path().filename().string());
  // Directory order is unspecified; sorting also settles which territory matchLanguage() falls
  // back to.
  std::sort(codes.begin(), codes.end());
  return codes;
}

std::optional<std::string> matchLanguage(std::string_view wanted, const std::vector<std::string>& available) {
  const std::string code = normalised(wanted);
  // The name is already lower case and cut at the dot here, so "C.UTF-8" is caught as "c".
  if (code.empty() || code == "c" || code == "posix") return std::nullopt;
  if (has(available, code)) return code;
  const std::string_view language = languagePart(code);
  if (has(available, language)) return std::string(language);
  // The first code of the same language wins: "pt_PT" against "de", "pt_AO", "pt_BR" gives
  // "pt_AO".
  for (const std::string& other : available)
    if (languagePart(other) == language) return other;
  return std::nullopt;
}

std::optional<std::string> languageFromEnvironment(const std::vector<std::string>& available,
                                                   const EnvironmentReader& getenv) {
  if (const char* list = getenv("LANGUAGE"); list && *list) {
    std::string_view rest = list;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      if (auto code = matchLanguage(rest.substr(0, colon), available)) return code;
      // After the last entry the rest becomes empty and ends the loop; an empty entry, as in
      // "fr::de", matches nothing and is passed over.
      rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
  }
  // The first variable that is set and not empty decides, even when it matches nothing: LC_ALL="C"
  // hides LANG="fr_FR".
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = getenv(variable); value && *value) return matchLanguage(value, available);
  return std::nullopt;
}

}  // namespace stage
