// strtod and snprintf in the C locale the program keeps, held to std::from_chars' rules.
#include "stage/base/number_text.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace stage {

std::optional<double> readDouble(std::string_view text) {
  if (text.empty() || text.size() > 400) return std::nullopt;
  const unsigned char first = static_cast<unsigned char>(text.front());
  if (!(std::isdigit(first) || first == '-' || first == '.' || first == 'i' || first == 'I' || first == 'n' ||
        first == 'N'))
    return std::nullopt;
  if (text.find_first_of("xX") != std::string_view::npos) return std::nullopt;
  const std::string copy(text);  // strtod needs the end marked
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
  return value;
}

std::string shortestText(double value) {
  char buffer[32];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

}  // namespace stage
