// Store links: always shown and recorded; a browser only when asked, only for a checked web
// address, and always as an argument array (no shell ever sees the link).
#include <gtest/gtest.h>

#include "game/promo/promo_records.h"
#include "host/host_tables.h"
#include "host/store_links.h"
#include "stage/resource/files.h"
#include "tests/host/host_rig.h"

namespace tutu::testing {
namespace {

TEST(HostStoreLinks, BrowserAddressOfEachLink) {
  struct Case {
    const char* link;
    std::optional<std::string> address;
  };
  const Case cases[] = {
      {"market://details?id=com.tutu.ballet", "https://play.google.com/store/apps/details?id=com.tutu.ballet"},
      {"market://details?id=a.b", "https://play.google.com/store/apps/details?id=a.b"},
      {"market://details?id=Com.Game_2.x9", "https://play.google.com/store/apps/details?id=Com.Game_2.x9"},
      {"https://example.com/privacy", "https://example.com/privacy"},
      {"http://example.com", "http://example.com"},
      // package ids that are not package ids
      {"market://details?id=", std::nullopt},
      {"market://details?id=tutu", std::nullopt},
      {"market://details?id=1com.tutu", std::nullopt},
      {"market://details?id=_com.tutu", std::nullopt},
      {"market://details?id=com..tutu", std::nullopt},
      {"market://details?id=com.tutu.", std::nullopt},
      {"market://details?id=.com.tutu", std::nullopt},
      {"market://details?id=com.tutu&referrer=x", std::nullopt},
      {"market://details?id=com.tutu;xcalc", std::nullopt},
      {"market://details?id=com.tutu --new-window", std::nullopt},
      {"market://details?id=com.t\xc3\xbc"
       "tu",
       std::nullopt},
      {"market://search?q=tutu", std::nullopt},
      // other schemes, and addresses another program should not be handed
      {"file:///etc/passwd", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"intent://details?id=com.tutu#Intent;end", std::nullopt},
      {"ftp://example.com", std::nullopt},
      {"--help", std::nullopt},
      {"https://", std::nullopt},
      {"HTTPS://example.com", std::nullopt},
      {"https://example.com/a b", std::nullopt},
      {"https://example.com/\n--x", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(host::browserAddress(c.link), c.address);
  }
}

// An id the game makes a store link of is one the host opens, and the other way round: a
// link the host would refuse never leaves the game.
TEST(HostStoreLinks, TheGameAndTheHostAgreeOnEveryStoreId) {
  constexpr const char* kIds[] = {"com.tutu.ballet", "a.b",     "Com.Tutu_2.x9", "1com.a",        "_com.a",
                                  "com.1a",          "com._a",  "com",           "com..a",        "com.a.",
                                  ".com.a",          "com.a b", "com.a;x",       "com.t\xc3\xbc", ""};
  for (const char* id : kIds) {
    SCOPED_TRACE(id);
    const std::optional<std::string> link = promo::storeLinkFor(id);
    EXPECT_EQ(link.has_value(), host::browserAddress(std::string("market://details?id=") + id).has_value());
    if (link) {
      EXPECT_TRUE(host::browserAddress(*link).has_value());
    }
  }
}

// What reaches xdg-open is an address only: shell syntax inside an accepted one is escaped.
TEST(HostStoreLinks, EverythingAnAddressDoesNotNeedIsPercentEncoded) {
  struct Case {
    const char* link;
    const char* address;
  };
  const Case cases[] = {
      {"https://example.com/$(touch${IFS}/tmp/x)", "https://example.com/%24%28touch%24%7BIFS%7D/tmp/x%29"},
      {"https://example.com/`id`", "https://example.com/%60id%60"},
      {"https://example.com/a;b|c&d=1", "https://example.com/a%3Bb%7Cc&d=1"},
      {"https://example.com/'x'\"y\"<z>", "https://example.com/%27x%27%22y%22%3Cz%3E"},
      {"https://example.com/caf\xc3\xa9", "https://example.com/caf%C3%A9"},
      // what an address needs goes through as it is, escapes included; a lone % is escaped
      {"https://user@example.com:8080/a-b_c.d~e/?q=a%20b&r=1+2,3#top",
       "https://user@example.com:8080/a-b_c.d~e/?q=a%20b&r=1+2,3#top"},
      {"https://example.com/100%", "https://example.com/100%25"},
      {"https://example.com/%zz", "https://example.com/%25zz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(host::browserAddress(c.link), std::optional<std::string>(c.address));
  }
  host::HostOptions options;
  options.openLinks = true;
  std::vector<std::vector<std::string>> calls;
  host::HostHooks hooks;
  hooks.spawn = [&calls](const std::vector<std::string>& argv) {
    calls.push_back(argv);
    return true;
  };
  HostRig rig(options, hooks);
  stage::files().openURL("https://example.com/$(reboot)");
  EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.com/%24%28reboot%29"}}));
}

struct SpawnLog {
  std::vector<std::vector<std::string>> calls;
  host::HostHooks hooks(bool starts = true) {
    host::HostHooks h;
    h.spawn = [this, starts](const std::vector<std::string>& argv) {
      calls.push_back(argv);
      return starts;
    };
    return h;
  }
};

TEST(HostStoreLinks, WithoutOpenLinksTheLinkIsOnlyShown) {
  SpawnLog spawned;
  HostRig rig({}, spawned.hooks());
  stage::files().openURL("market://details?id=com.tutu.ballet");
  EXPECT_TRUE(spawned.calls.empty());
  EXPECT_EQ(rig.host->links(), (std::vector<std::string>{"market://details?id=com.tutu.ballet"}));
  ASSERT_EQ(rig.host->toasts().size(), 1u);
  // The toast says what happened without the address, which is for no one to read.
  EXPECT_EQ(rig.host->toasts()[0], host::texts::linkShown);
}

TEST(HostStoreLinks, WithOpenLinksOnlyCheckedAddressesReachTheBrowser) {
  host::HostOptions options;
  options.openLinks = true;
  SpawnLog spawned;
  HostRig rig(options, spawned.hooks());
  stage::files().openURL("market://details?id=com.tutu.ballet");
  stage::files().openURL("file:///etc/passwd");
  stage::files().openURL("market://details?id=x;rm -rf ~");
  ASSERT_EQ(spawned.calls.size(), 1u);
  EXPECT_EQ(spawned.calls[0],
            (std::vector<std::string>{"xdg-open", "https://play.google.com/store/apps/details?id=com.tutu.ballet"}));
  EXPECT_EQ(rig.host->links().size(), 3u) << "refused links are still recorded";
  ASSERT_EQ(rig.host->toasts().size(), 3u);
  EXPECT_EQ(rig.host->toasts()[1], host::texts::linkRefused);
}

TEST(HostStoreLinks, ABrowserThatWillNotStartIsSaidSo) {
  host::HostOptions options;
  options.openLinks = true;
  SpawnLog spawned;
  HostRig rig(options, spawned.hooks(false));
  stage::files().openURL("https://example.com");
  EXPECT_EQ(spawned.calls.size(), 1u);
  EXPECT_EQ(rig.host->toasts(), (std::vector<std::string>{host::texts::linkRefused}));
}

TEST(HostStoreLinks, SpawningAMissingProgramFailsWithoutAShell) {
  // A name no shell would resolve either: posix_spawnp reports it instead of a shell's error.
  EXPECT_FALSE(host::spawnDetached({"tutu-no-such-program-anywhere", "https://example.com"}));
  EXPECT_FALSE(host::spawnDetached({}));
  EXPECT_TRUE(host::spawnDetached({"true"}));
}

}  // namespace
}  // namespace tutu::testing
