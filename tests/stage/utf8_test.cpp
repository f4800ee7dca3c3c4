// The UTF-8 rule: what it accepts is exactly what jansson will carry, byte for byte.
#include <gtest/gtest.h>
#include <jansson.h>

#include <string>

#include "stage/base/utf8.h"

namespace {

// Holds one table of byte strings against two judges, isUtf8 and jansson's json_stringn, which
// must agree on each row. A second loop sends the same rows through validUtf8, so a row added to
// the table is covered by both tests.
struct Utf8Case {
  const char* what;
  std::string bytes;
  bool valid;
};

// The last row is split into two literals because a hex escape takes every hex digit after it, and
// the a would join \xC3.
const Utf8Case kCases[] = {
    {"plain ASCII", "soundState", true},
    {"two bytes", "caf\xC3\xA9", true},
    {"three bytes", "\xE2\x82\xAC", true},
    {"four bytes", "\xF0\x9F\x8E\x80", true},
    {"the last code point", "\xF4\x8F\xBF\xBF", true},
    {"the last before the surrogates", "\xED\x9F\xBF", true},
    {"a stray continuation byte", "a\x80", false},
    {"an overlong two-byte form", "\xC0\xAF", false},
    {"an overlong three-byte form", "\xE0\x80\xAF", false},
    {"an overlong four-byte form", "\xF0\x80\x80\xAF", false},
    {"a high surrogate", "\xED\xA0\x80", false},
    {"a low surrogate", "\xED\xBF\xBF", false},
    {"past U+10FFFF", "\xF4\x90\x80\x80", false},
    {"a lead byte past F4", "\xF5\x80\x80\x80", false},
    {"cut short", "ab\xE2\x82", false},
    {"a lead byte without its tail",
     "\xC3"
     "a",
     false},
};

TEST(Utf8, AcceptsExactlyWhatJanssonCarries) {
  for (const Utf8Case& c : kCases) {
    EXPECT_EQ(stage::isUtf8(c.bytes), c.valid) << c.what;
    json_t* text = json_stringn(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(text != nullptr, c.valid) << c.what;
    // A refused row leaves text null, which json_decref ignores.
    json_decref(text);
  }
}

TEST(Utf8, RepairKeepsGoodTextAndReplacesEachBadByte) {
  for (const Utf8Case& c : kCases) {
    const std::string repaired = stage::validUtf8(c.bytes);
    EXPECT_TRUE(stage::isUtf8(repaired)) << c.what;
    if (c.valid) {
      EXPECT_EQ(repaired, c.bytes) << c.what;
    }
  }
  // Three bad bytes become three U+FFFD, not one for the whole surrogate.
  EXPECT_EQ(stage::validUtf8("a\xED\xA0\x80z"), "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz");
}

}  // namespace
