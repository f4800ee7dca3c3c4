// 8-bit RGBA colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace stage {

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color black() { return {0, 0, 0, 255}; }
  static constexpr Color white() { return {255, 255, 255, 255}; }
  // "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
  static std::optional<Color> parse(std::string_view hex);
};

}  // namespace stage
