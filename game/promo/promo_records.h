// The two promotion records the host side leaves in the settings store, read into plain
// values. A record that breaks its shape is refused whole, with the reason, so the panel keeps
// its default content instead of applying half of it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tutu::promo {

// "name=value|name=value|..." with nine fields; only the values count.
struct RulesRecord {
  bool adSwitch = false;      // field 1 is exactly "on"
  bool policySwitch = false;  // field 2 is exactly "on"
  int useCase = 0;            // fields 3 to 5, handed on to the host side
  int load = 0;
  int show = 0;
  std::array<std::string, 4> newAppIds;  // field 6: the apps behind the new-apps quarters
  std::string adAppId;                   // field 8: the app behind the advertisement
};

// "<ids>a,b,c,d</ids><img>...</img>".
struct ExitRecord {
  std::array<std::string, 4> exitIds;
};

// Why a record was refused, for the trace.
struct Refusal {
  std::string reason;
};

template <class Record>
using Parsed = std::variant<Record, Refusal>;

inline constexpr std::size_t kRulesFieldCount = 9;

Parsed<RulesRecord> parseRulesRecord(std::string_view text);
Parsed<ExitRecord> parseExitRecord(std::string_view text);

// "market://details?id=" + id for a package id (isPackageId); nothing for anything else.
std::optional<std::string> storeLinkFor(std::string_view id);

}  // namespace tutu::promo
