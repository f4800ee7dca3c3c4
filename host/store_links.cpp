// Store links: a strict address check, then xdg-open with an argument array.
#include "host/store_links.h"

#include <cctype>

#include "protocol/package_id.h"

namespace tutu::host {

namespace {

constexpr std::string_view kMarketDetails = "market://details?id=";
constexpr std::string_view kPlayStoreDetails = "https://play.google.com/store/apps/details?id=";
constexpr std::string_view kWebSchemes[] = {"http://", "https://"};

// Blanks and control characters have no place in an address handed to another program.
bool isPlainAddress(std::string_view link) {
  for (char c : link) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// xdg-open is a shell script that hands the address on to whatever opens it: only what an
// address needs goes through as it is, everything else ($, backticks, ;, |, quotes, brackets,
// bytes beyond ASCII) as %XX, so nothing down that line can read shell syntax into it.
std::string percentEncoded(std::string_view address) {
  constexpr std::string_view kKept = "-._~:/?#@&=+,";
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < address.size(); ++i) {
    const char c = address[i];
    // An escape already made stays one; a lone '%' is escaped itself.
    const bool escape = c == '%' && i + 2 < address.size() && isHexDigit(address[i + 1]) && isHexDigit(address[i + 2]);
    if (std::isalnum(static_cast<unsigned char>(c)) || kKept.find(c) != std::string_view::npos || escape) {
      out += c;
    } else {
      const auto u = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xf];
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> browserAddress(std::string_view link) {
  if (!isPlainAddress(link)) return std::nullopt;
  if (link.starts_with(kMarketDetails)) {
    const std::string_view id = link.substr(kMarketDetails.size());
    if (!isPackageId(id)) return std::nullopt;
    return std::string(kPlayStoreDetails) + std::string(id);
  }
  for (std::string_view scheme : kWebSchemes)
    if (link.starts_with(scheme) && link.size() > scheme.size()) return percentEncoded(link);
  return std::nullopt;
}

StoreLinks::StoreLinks(bool openInBrowser, Spawner spawn)
    : openInBrowser_(openInBrowser), spawn_(spawn ? std::move(spawn) : Spawner(spawnDetached)) {}

StoreLinks::Outcome StoreLinks::open(const std::string& link) {
  links_.push_back(link);
  if (!openInBrowser_) return Outcome::Shown;
  const std::optional<std::string> address = browserAddress(link);
  if (!address) return Outcome::Refused;
  return spawn_({"xdg-open", *address}) ? Outcome::Opened : Outcome::NotStarted;
}

}  // namespace tutu::host
