// The two promotion records read as the host side writes them, and refused whole when they
// break their shape; store ids become store links only when they are package ids.
#include <gtest/gtest.h>

#include "game/promo/promo_records.h"

namespace tutu::promo {
namespace {

// Fields count by position, not by key. The first two are switches, the third to fifth whole
// numbers, the sixth a comma list of ids and the eighth the ad's id; the seventh and ninth hold
// free text here and the record still parses.
TEST(RulesRecord, ValuesAreTheTextAfterTheLastEqualsSign) {
  // In "x=load=-3" only what follows the last equals sign counts, so the value is -3. A field
  // without any, such as "5", is its own value.
  const auto parsed =
      parseRulesRecord("a=on|b==on|useCase=12|x=load=-3|5|apps=com.a.b,c.d|seven=whatever|ad=com.tutu.pets|nine");
  ASSERT_TRUE(std::holds_alternative<RulesRecord>(parsed));
  const RulesRecord& r = std::get<RulesRecord>(parsed);
  EXPECT_TRUE(r.adSwitch);
  EXPECT_TRUE(r.policySwitch);
  EXPECT_EQ(r.useCase, 12);
  EXPECT_EQ(r.load, -3);
  EXPECT_EQ(r.show, 5);
  // Two ids fill the first two slots and leave the others as empty strings; fewer than four ids is
  // no reason to refuse.
  EXPECT_EQ(r.newAppIds, (std::array<std::string, 4>{"com.a.b", "c.d", "", ""}));
  EXPECT_EQ(r.adAppId, "com.tutu.pets");
}

// A switch value other than "on" means off and does not refuse the record. Neither case nor
// surrounding spaces are forgiven.
TEST(RulesRecord, OnlyTheExactTwoLettersSwitchOn) {
  struct Case {
    const char* value;
    bool on;
  };
  constexpr Case cases[] = {{"on", true},  {"on ", false}, {" on", false}, {"ON", false},
                            {"On", false}, {"", false},    {"off", false}, {"onn", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.value + "'");
    const std::string value = c.value;
    // Both switches get the same value while the other fields stay valid, so only the switch
    // reading can differ between cases. Empty "ids=" and "ad=" are accepted too.
    const auto parsed = parseRulesRecord("a=" + value + "|b=" + value + "|1|2|3|ids=|x|ad=|y");
    ASSERT_TRUE(std::holds_alternative<RulesRecord>(parsed));
    EXPECT_EQ(std::get<RulesRecord>(parsed).adSwitch, c.on);
    EXPECT_EQ(std::get<RulesRecord>(parsed).policySwitch, c.on);
  }
}

TEST(RulesRecord, ARecordThatBreaksItsShapeIsRefusedWithItsReason) {
  struct Case {
    const char* record;
    const char* reason;
  };
  // Reasons number the fields from 1. Empty text still counts as one empty field, hence "1
  // fields". Numbers must fill their field whole: a trailing space, a plus sign, a fraction or a
  // value too large for a 32-bit int is refused. The four commas of ",,,," part five empty ids,
  // one over the limit.
  const Case cases[] = {
      {"", "has 1 fields instead of 9"},
      {"a=on|b=on|1|2|3|ids=a.b|x|ad=a.b", "has 8 fields instead of 9"},
      {"a=on|b=on|1|2|3|ids=a.b|x|ad=a.b|y|ten", "has 10 fields instead of 9"},
      {"a=on|b=on|one|2|3|ids=a.b|x|ad=a.b|y", "field 3 is not a whole number"},
      {"a=on|b=on|1|2 |3|ids=a.b|x|ad=a.b|y", "field 4 is not a whole number"},
      {"a=on|b=on|1|2|show=|ids=a.b|x|ad=a.b|y", "field 5 is not a whole number"},
      {"a=on|b=on|1|2|+3|ids=a.b|x|ad=a.b|y", "field 5 is not a whole number"},
      {"a=on|b=on|99999999999|2|3|ids=a.b|x|ad=a.b|y", "field 3 is not a whole number"},
      {"a=on|b=on|1.5|2|3|ids=a.b|x|ad=a.b|y", "field 3 is not a whole number"},
      {"a=on|b=on|1|2|3|ids=a.b,c.d,e.f,g.h,i.j|x|ad=a.b|y", "field 6 has more than four ids"},
      {"a=on|b=on|1|2|3|ids=,,,,|x|ad=a.b|y", "field 6 has more than four ids"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const auto parsed = parseRulesRecord(c.record);
    ASSERT_TRUE(std::holds_alternative<Refusal>(parsed));
    // The reason is compared word for word, so rewording a refusal in the parser means changing it
    // here as well.
    EXPECT_EQ(std::get<Refusal>(parsed).reason, c.reason);
  }
}

TEST(ExitRecord, FourIdsBetweenTheTagsAndAnImageTagRightAfter) {
  struct Case {
    const char* record;
    std::array<std::string, 4> ids;
  };
  // The count of ids is fixed, not their content: ",,," holds three commas, so four empty ids, and
  // passes.
  const Case cases[] = {
      {"<ids>com.a.zero,com.a.one,com.a.two,com.a.three</ids><img>exit.png</img>",
       {"com.a.zero", "com.a.one", "com.a.two", "com.a.three"}},
      // what comes before the ids and after the image tag is not read; commas in the image
      // text are not ids
      {"junk<ids>a.b,c.d,e.f,g.h</ids><img>x,y,z</img>tail", {"a.b", "c.d", "e.f", "g.h"}},
      {"<ids>,,,</ids><img></img>", {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const auto parsed = parseExitRecord(c.record);
    ASSERT_TRUE(std::holds_alternative<ExitRecord>(parsed));
    EXPECT_EQ(std::get<ExitRecord>(parsed).exitIds, c.ids);
  }
}

TEST(ExitRecord, ARecordWithoutItsTagsOrFourIdsIsRefused) {
  // The tags must all be there, in order, with nothing between "</ids>" and "<img>", not even a
  // space. Three ids are refused like five. The last case has both id tags but the closing one
  // first, so finding each tag somewhere is not enough.
  const char* const cases[] = {
      "",
      "a.b,c.d,e.f,g.h",
      "<ids>a.b,c.d,e.f,g.h<img>pic</img>",
      "a.b,c.d,e.f,g.h</ids><img>pic</img>",
      "<ids>a.b,c.d,e.f,g.h</ids>",
      "<ids>a.b,c.d,e.f,g.h</ids><img>pic",
      "<ids>a.b,c.d,e.f,g.h</ids> <img>pic</img>",
      "<ids>a.b,c.d,e.f</ids><img>pic</img>",
      "<ids>a.b,c.d,e.f,g.h,i.j</ids><img>pic</img>",
      "</ids><img></img><ids>a.b,c.d,e.f,g.h",
  };
  for (const char* record : cases) {
    SCOPED_TRACE(record);
    EXPECT_TRUE(std::holds_alternative<Refusal>(parseExitRecord(record)));
  }
}

TEST(PromoStoreLinks, OnlyPackageIdsMakeALink) {
  struct Case {
    const char* id;
    bool link;
  };
  // An id needs at least two parts joined by single dots. Letters of both cases, digits and
  // underscores pass after a part's first letter.
  constexpr Case cases[] = {
      {"com.tutu.ballet", true},
      {"a.b", true},
      {"Com.Tutu_2.x9", true},
      {"", false},
      {"tutu", false},
      {"com..tutu", false},
      {".com.tutu", false},
      {"com.tutu.", false},
      {"1com.tutu", false},  // every part starts with a letter
      {"_com.tutu", false},
      {"com.2tutu", false},
      {"com.tutu&referrer=x", false},
      {"com.tutu/../../x", false},
      {"com.tutu ballet", false},
      {"com.tutu\nx", false},
      {"com.tütü", false},
      {"com.tutu;rm -rf", false},
      {"javascript:alert(1)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const auto link = storeLinkFor(c.id);
    EXPECT_EQ(link.has_value(), c.link);
    if (link) {
      // The id goes into the link unchanged, which is why "&" or "/" in it must be refused
      // beforehand: they would alter the link's meaning.
      EXPECT_EQ(*link, std::string("market://details?id=") + c.id);
    }
  }
}

}  // namespace
}  // namespace tutu::promo
