// Any text as a rules record: the parser either reads nine fields or refuses the record, and
// whatever it reads holds together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/promo/promo_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = tutu::promo::parseRulesRecord(text);
  if (const auto* rules = std::get_if<tutu::promo::RulesRecord>(&parsed)) {
    // Nothing read can be longer than the record it came from.
    for (const std::string& id : rules->newAppIds)
      if (id.size() > size) std::abort();
    if (rules->adAppId.size() > size) std::abort();
    if (rules->adSwitch && text.find("on") == std::string_view::npos) std::abort();
    for (const std::string& id : rules->newAppIds) (void)tutu::promo::storeLinkFor(id);
    (void)tutu::promo::storeLinkFor(rules->adAppId);
  }
  return 0;
}
