// UTF-8 checks: the one rule of what counts as text, shared by everything that hands text
// to JSON (the bridge, the settings store, the automation scripts).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace stage {

// Length of the well-formed UTF-8 sequence starting at `i`, or 0 when the bytes there are not
// one (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF, cut short).
std::size_t utf8SequenceLength(std::string_view s, std::size_t i);

bool isUtf8(std::string_view s);

// `s` with U+FFFD in place of each byte that does not start a well-formed sequence.
std::string validUtf8(std::string_view s);

}  // namespace stage
