// Numbers read from scripts, flags and host replies, and numbers written into them.
#include "stage/base/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(NumberText, ReadsWholeNumbersTheWayFromCharsDoes) {
  struct Case {
    const char* text;
    std::optional<double> want;
  };
  const Case cases[] = {
      {"1.5", 1.5},
      {"-2", -2},
      {"3e2", 300},
      {".25", 0.25},
      {"0", 0},
      {"", std::nullopt},       // nothing
      {" 1", std::nullopt},     // leading blank
      {"1 ", std::nullopt},     // trailing blank
      {"+1", std::nullopt},     // a sign from_chars refuses
      {"0x10", std::nullopt},   // hexadecimal
      {"1.5s", std::nullopt},   // something after the number
      {"1e999", std::nullopt},  // out of range
      {"abc", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(stage::readDouble(c.text), c.want) << '"' << c.text << '"';
  // Infinity reads as such; the callers that need a finite number refuse it themselves.
  EXPECT_TRUE(std::isinf(*stage::readDouble("inf")));
}

TEST(NumberText, WritesTheShortestTextThatReadsBack) {
  struct Case {
    double value;
    const char* want;
  };
  const Case cases[] = {{0.5, "0.5"}, {0.1, "0.1"}, {-2, "-2"}, {1234567, "1234567"}, {1e21, "1e+21"}, {0, "0"}};
  for (const Case& c : cases) EXPECT_EQ(stage::shortestText(c.value), c.want);
  for (double v : {1.0 / 3, std::numeric_limits<double>::max(), 1e-300, 2.0 / 7})
    EXPECT_EQ(stage::readDouble(stage::shortestText(v)), v) << stage::shortestText(v);
}

}  // namespace
