// gettext behind the game's text calls.
#include "stage/text/texts.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>

#include "stage/engine/engine_context.h"

#ifdef __GLIBC__
// glibc keeps what it translated; bumping this counter is its way of hearing that the
// language changed (a test plays several languages in one process).
extern "C" int _nl_msg_cat_cntr;
#endif

namespace stage {

void useTexts(const std::string& localeFolder, const std::string& domain, const std::string& language) {
  EngineContext& context = engineContext();
  context.textDomain = domain;
  context.textLanguage = language;
  if (domain.empty()) return;
#ifdef __GLIBC__
  // glibc's gettext picks the catalogue from LANGUAGE, unless the message locale is plain "C":
  // the built-in C.UTF-8 is always there, whatever locales the machine has generated.
  ::setenv("LANGUAGE", language.c_str(), 1);
  std::setlocale(LC_MESSAGES, "C.UTF-8");
#else
  // musl's (the browser build's) reads no LANGUAGE: it looks for the catalogue of the message
  // locale's name, and takes any name without needing a locale of that name installed.
  std::setlocale(LC_MESSAGES, language.c_str());
#endif
  ::bindtextdomain(domain.c_str(), localeFolder.c_str());
  ::bind_textdomain_codeset(domain.c_str(), "UTF-8");
#ifdef __GLIBC__
  ++_nl_msg_cat_cntr;
#endif
}

const std::string& textLanguage() { return engineContext().textLanguage; }

const char* tr(const char* english) {
  const std::string& domain = engineContext().textDomain;
  if (domain.empty() || !english || !*english) return english;
  return ::dgettext(domain.c_str(), english);
}

std::string tr(const std::string& english) { return tr(english.c_str()); }

std::string trIn(const char* context, const std::string& english) {
  // gettext keeps a context before the text, joined by an EOT character.
  const std::string key = std::string(context) + '\4' + english;
  const char* found = tr(key.c_str());
  return found == key.c_str() ? english : found;
}

std::string trFormat(const char* english, std::string_view first, std::string_view second) {
  const std::string pattern = tr(english);
  std::string out;
  int next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      out += pattern[i];
      continue;
    }
    int which = -1;
    std::size_t end = i + 1;
    if (pattern[end] == 's') {
      which = next++;
    } else if (pattern[end] == '%') {
      out += '%';
      ++i;
      continue;
    } else if ((pattern[end] == '1' || pattern[end] == '2') && pattern.compare(end + 1, 2, "$s") == 0) {
      which = pattern[end] - '1';
      end += 2;
    }
    if (which == 0 || which == 1) {
      out += which == 0 ? first : second;
      i = end;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace stage
