// The desktop host's promotion folder: its records and pictures land in the store as the
// phone's host leaves them, again after every launch clears them, and the check's address
// comes from the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/host_options.h"
#include "protocol/promo_keys.h"
#include "protocol/settings_keys.h"
#include "stage/resource/files.h"
#include "stage/store/settings_store.h"
#include "tests/host/host_rig.h"

namespace tutu::testing {
namespace {

namespace fs = std::filesystem;

const std::string kRules = "a=on|b=off|1|2|3|ids=com.a.b|x|ad=com.a.b|y";
const std::string kExit = "<ids>a.b,c.d,e.f,g.h</ids><img>exit.png</img>";

std::string stored(std::string_view key) { return stage::settings().getString(std::string(key), "(unset)"); }
bool flag(std::string_view key) { return stage::settings().getBool(std::string(key), false); }

// A promotion folder with both records (as an editor saves them, with a line end), the
// new-apps and exit pictures and no advertisement picture.
class PromoFolder : public ::testing::Test {
 protected:
  PromoFolder() {
    std::string pattern = (fs::temp_directory_path() / "tutu-promo-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    std::ofstream(folder / "rules.txt") << kRules << "\r\n";
    std::ofstream(folder / "exit.txt") << kExit << "\n";
    std::ofstream(folder / "new.png", std::ios::binary) << "new-apps picture";
    std::ofstream(folder / "exit.png", std::ios::binary) << "exit picture";
  }
  ~PromoFolder() override { fs::remove_all(folder); }
  host::HostOptions options(const std::string& url = "http://127.0.0.1:8765/") const {
    host::HostOptions o;
    o.promoFolder = folder.string();
    o.promoUrl = url;
    return o;
  }
  static std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path folder;
};

// A link planted in the data folder under a copy's name: before, the copy was written through
// it into the file it pointed at, outside the data folder.
TEST_F(PromoFolder, ALinkPlantedAtACopysNameIsNotWrittenThrough) {
  HostRig rig;
  const fs::path victim = rig.folder / "victim.txt";
  std::ofstream(victim) << "someone else's file";
  fs::create_directories(rig.writable / "promotion");
  fs::create_symlink(victim, rig.writable / "promotion" / "new.png");
  rig.host = std::make_unique<host::DesktopHost>(options());
  rig.host->attach();
  rig.frame();

  EXPECT_EQ(contents(victim), "someone else's file");
  const fs::path copy = stored(keys::newImagePath.name);
  EXPECT_EQ(copy, rig.writable / "promotion" / "new.png");
  EXPECT_FALSE(fs::is_symlink(copy));
  EXPECT_EQ(contents(copy), "new-apps picture");
}

TEST_F(PromoFolder, RecordsAndPicturesLandInTheStoreAndComeBackAfterEachClear) {
  HostRig rig(options());
  EXPECT_EQ(stored(keys::promoCheckUrl.name), "http://127.0.0.1:8765/");
  for (int launch = 0; launch < 3; ++launch) {
    SCOPED_TRACE(launch);
    rig.frame();
    EXPECT_EQ(stored(keys::rulesMetaResponce.name), kRules);
    EXPECT_EQ(stored(keys::rulesExitMetaResponce.name), kExit);
    EXPECT_EQ(stored(keys::adImagePath.name), "NULL");
    EXPECT_FALSE(flag(keys::downloadAdImageComplete.name));
    EXPECT_TRUE(flag(keys::downloadThumbImageComplete.name));
    EXPECT_TRUE(flag(keys::downloadExitImageComplete.name));
    const fs::path newApps = stored(keys::newImagePath.name);
    const fs::path exit = stored(keys::exitImagePath.name);
    // copies in the writable folder, as the phone's downloads would be
    EXPECT_EQ(newApps.parent_path(), rig.writable / "promotion");
    EXPECT_EQ(contents(newApps), "new-apps picture");
    EXPECT_EQ(contents(exit), "exit picture");

    // the next launch's splash clears it all
    for (StringKey key : {keys::rulesMetaResponce, keys::rulesExitMetaResponce, keys::adImagePath, keys::newImagePath,
                          keys::exitImagePath})
      stage::settings().setString(std::string(key.name), "NULL");
    for (BoolKey key :
         {keys::downloadAdImageComplete, keys::downloadThumbImageComplete, keys::downloadExitImageComplete})
      stage::settings().setBool(std::string(key.name), false);
  }
}

TEST_F(PromoFolder, WithoutAFolderOrAnAddressNothingIsLeft) {
  host::HostOptions plain;
  HostRig rig(plain);
  stage::settings().setString(std::string(keys::rulesMetaResponce.name), "NULL");
  rig.frame(3);
  EXPECT_EQ(stored(keys::rulesMetaResponce.name), "NULL");
  EXPECT_EQ(stored(keys::promoCheckUrl.name), "");
  EXPECT_FALSE(fs::exists(rig.writable / "promotion"));
}

TEST(PromoOptions, TheFolderAndAWebAddressAreTakenAnythingElseRefused) {
  struct Case {
    const char* flag;
    const char* value;
    bool taken;
  };
  constexpr Case cases[] = {
      {"--promo", "/tmp/promo", true},
      {"--promo", "", false},
      {"--promo-url", "http://127.0.0.1:8765/", true},
      {"--promo-url", "https://promo.example/check", true},
      {"--promo-url", "", false},
      {"--promo-url", "file:///etc/passwd", false},
      {"--promo-url", "ftp://127.0.0.1/", false},
      {"--promo-url", "127.0.0.1:8765", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.flag) + " " + c.value);
    EXPECT_TRUE(host::isHostOption(c.flag));
    EXPECT_TRUE(host::hostOptionTakesValue(c.flag));
    host::HostOptions o;
    EXPECT_EQ(host::parseHostOption(c.flag, c.value, o), c.taken);
    const std::string& landed = std::string(c.flag) == "--promo" ? o.promoFolder : o.promoUrl;
    EXPECT_EQ(landed, c.taken ? c.value : "");
  }
}

}  // namespace
}  // namespace tutu::testing
