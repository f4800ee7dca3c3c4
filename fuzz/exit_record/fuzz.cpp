// Any text as an exit record: the parser either finds four ids between its tags or refuses
// the record, and a store link is only ever made of a package id.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/promo/promo_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = tutu::promo::parseExitRecord(text);
  if (const auto* exit = std::get_if<tutu::promo::ExitRecord>(&parsed)) {
    if (text.find("<ids>") == std::string_view::npos || text.find("</img>") == std::string_view::npos) std::abort();
    for (const std::string& id : exit->exitIds) {
      if (id.size() > size || id.find(',') != std::string::npos) std::abort();
      const auto link = tutu::promo::storeLinkFor(id);
      if (!link) continue;
      // Past the fixed start of the link there are only letters, digits, "_" and ".".
      constexpr std::string_view kStart = "market://details?id=";
      if (link->compare(0, kStart.size(), kStart) != 0) std::abort();
      if (link->find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.", kStart.size()) !=
          std::string::npos)
        std::abort();
    }
  }
  return 0;
}
