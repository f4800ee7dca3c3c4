// Parsing of "#RRGGBB[AA]" colours.
#include "stage/base/color.h"

namespace stage {

namespace {
// Turns a colour string into four bytes, two hex digits at a time; a -1 from hexDigit rejects the
// whole string.
int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::parse(std::string_view hex) {
  if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
  std::uint8_t v[4] = {0, 0, 0, 255};
  // Seven characters stop after i = 2 and leave alpha at 255: "#FF8000" gives 255, 128, 0, 255.
  for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
    const int hi = hexDigit(hex[1 + 2 * i]), lo = hexDigit(hex[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    v[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return Color{v[0], v[1], v[2], v[3]};
}

}  // namespace stage
