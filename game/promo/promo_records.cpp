// Reading the rules and exit records. Every piece is a view into the record, cut at its
// separators, so nothing can read past the end of a field.
#include "game/promo/promo_records.h"

#include <charconv>
#include <vector>

#include "protocol/package_id.h"

namespace tutu::promo {

namespace {

constexpr std::string_view kOn = "on";
constexpr std::string_view kStoreLink = "market://details?id=";
constexpr std::size_t kMostIds = 4;

// A text with n separators gives n + 1 pieces, empty ones included: "a,,b" gives "a", "" and "b",
// and an empty text gives one empty piece, never an empty list. The pieces point into the caller's
// text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const std::size_t at = text.find(separator);
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

// The text after the last "=" (a field without one is all value).
std::string_view valueOf(std::string_view field) {
  // Searching from the end means a value cannot itself hold "=": "x=a=b" gives "b".
  const std::size_t at = field.rfind('=');
  return at == std::string_view::npos ? field : field.substr(at + 1);
}

// The whole text must be digits with an optional minus: "-3" passes, while "+3", " 3" and "3a" do
// not. A number too large for int comes back as an error, not a wrapped value.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Up to four ids into `ids`; false when there are more.
bool fillIds(const std::vector<std::string_view>& pieces, std::array<std::string, 4>& ids) {
  if (pieces.size() > kMostIds) return false;
  for (std::size_t i = 0; i < pieces.size(); ++i) ids[i] = std::string(pieces[i]);
  return true;
}

// The rules record's fields by position (0-based).
enum RulesField { AdSwitch, PolicySwitch, UseCase, Load, Show, NewApps, Unused7, AdApp, Unused9 };

}  // namespace

Parsed<RulesRecord> parseRulesRecord(std::string_view text) {
  const std::vector<std::string_view> fields = split(text, '|');
  // This check comes before any lookup by position, so each RulesField index is in range. A stray
  // "|" inside a value counts as a tenth field and refuses the record.
  if (fields.size() != kRulesFieldCount)
    return Refusal{"has " + std::to_string(fields.size()) + " fields instead of 9"};

  std::vector<std::string_view> values;
  values.reserve(fields.size());
  for (std::string_view field : fields) values.push_back(valueOf(field));

  RulesRecord record;
  // The match is exact: "ON" or "on " reads as off and does not refuse the record.
  record.adSwitch = values[AdSwitch] == kOn;
  record.policySwitch = values[PolicySwitch] == kOn;
  constexpr struct {
    RulesField field;
    int RulesRecord::*into;
    const char* name;
  } kNumbers[] = {
      {UseCase, &RulesRecord::useCase, "3"}, {Load, &RulesRecord::load, "4"}, {Show, &RulesRecord::show, "5"}};
  // The names are 1-based for the report while the enum is 0-based: UseCase is index 2 and is
  // reported as field 3.
  for (const auto& number : kNumbers) {
    const std::optional<int> value = wholeNumber(values[number.field]);
    if (!value) return Refusal{std::string("field ") + number.name + " is not a whole number"};
    record.*number.into = *value;
  }
  // With "x=a,b" the first two ids are filled and the other two stay empty.
  if (!fillIds(split(values[NewApps], ','), record.newAppIds)) return Refusal{"field 6 has more than four ids"};
  record.adAppId = std::string(values[AdApp]);
  return record;
}

Parsed<ExitRecord> parseExitRecord(std::string_view text) {
  constexpr std::string_view kIdsOpen = "<ids>", kIdsClose = "</ids>", kImgOpen = "<img>", kImgClose = "</img>";
  const std::size_t idsOpen = text.find(kIdsOpen);
  if (idsOpen == std::string_view::npos) return Refusal{"has no <ids>"};
  const std::size_t idsStart = idsOpen + kIdsOpen.size();
  const std::size_t idsClose = text.find(kIdsClose, idsStart);
  if (idsClose == std::string_view::npos) return Refusal{"has no </ids> after <ids>"};
  const std::string_view afterIds = text.substr(idsClose + kIdsClose.size());
  if (afterIds.substr(0, kImgOpen.size()) != kImgOpen) return Refusal{"has no <img> right after </ids>"};
  // The picture part only has to be closed; its content is not read.
  if (afterIds.find(kImgClose, kImgOpen.size()) == std::string_view::npos) return Refusal{"has no </img>"};

  const std::vector<std::string_view> ids = split(text.substr(idsStart, idsClose - idsStart), ',');
  // Empty ids count as well, so "a,b,c," passes with an empty fourth id, while "<ids></ids>" gives
  // one piece and is refused. Exactly four pieces also means fillIds below cannot fail.
  if (ids.size() != kMostIds) return Refusal{"has " + std::to_string(ids.size()) + " ids instead of 4"};
  ExitRecord record;
  fillIds(ids, record.exitIds);
  return record;
}

std::optional<std::string> storeLinkFor(std::string_view id) {
  if (!isPackageId(id)) return std::nullopt;
  return std::string(kStoreLink) + std::string(id);
}

}  // namespace tutu::promo
