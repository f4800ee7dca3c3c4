// Numbers to and from text, the same on every platform: the C++ library of the browser build
// has no floating-point std::to_chars or std::from_chars.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace stage {

// The whole of `text` as a number, as std::from_chars reads it ("1.5", "-2", "3e2"): no
// leading blanks, no '+', no hexadecimal, nothing after it. Out of range: none.
std::optional<double> readDouble(std::string_view text);
// The shortest text that reads back as exactly `value`.
std::string shortestText(double value);

}  // namespace stage
