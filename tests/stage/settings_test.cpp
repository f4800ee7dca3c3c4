// The settings store: persistence, defaults, crash safety of its writes, corrupt files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "stage/store/settings_store.h"

using stage::SettingsStore;
namespace fs = std::filesystem;

namespace {

struct TempFolder {
  fs::path path;
  TempFolder() {
    char pattern[] = "/tmp/tutu-settings-XXXXXX";
    path = ::mkdtemp(pattern);
  }
  ~TempFolder() { fs::remove_all(path); }
  std::string file() const { return (path / "settings.json").string(); }
};

TEST(Settings, ValuesSurviveAReopenAndAbsentKeysGiveDefaults) {
  TempFolder dir;
  {
    SettingsStore s(dir.file());
    s.setBool("soundState", false);
    s.setInt("adData", 100);
    s.setString("adImagePath", "NULL");
    EXPECT_TRUE(s.lastWriteSucceeded());
  }
  SettingsStore again(dir.file());
  EXPECT_FALSE(again.getBool("soundState", true));
  EXPECT_EQ(again.getInt("adData"), 100);
  EXPECT_EQ(again.getString("adImagePath"), "NULL");
  EXPECT_TRUE(again.getBool("touchState", true));
  EXPECT_EQ(again.getInt("missing", 7), 7);
  EXPECT_EQ(again.getString("missing", "x"), "x");
  EXPECT_EQ(again.getInt("soundState", 3), 3);  // a key of another type reads as absent
}

TEST(Settings, ACorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
  TempFolder dir;
  std::ofstream(dir.file()) << "{\"soundState\": tru";
  SettingsStore s(dir.file());
  EXPECT_TRUE(fs::exists(dir.file() + ".corrupt"));
  EXPECT_FALSE(s.has("soundState"));
  s.setBool("soundState", true);
  EXPECT_TRUE(SettingsStore(dir.file()).getBool("soundState"));
}

TEST(Settings, AnUnwritableFolderIsReportedNotFatal) {
  SettingsStore s("/proc/no-such-place/settings.json");
  s.setInt("adData", 1);
  EXPECT_FALSE(s.lastWriteSucceeded());
  EXPECT_EQ(s.getInt("adData"), 1);  // the value still holds for this run
}

// A writer killed at any moment leaves the old or the new file, never a torn one.
TEST(Settings, AWriterKilledAtRandomMomentsAlwaysLeavesALoadableFile) {
  TempFolder dir;
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> pause(0, 4000);
  const std::string padding(2000, 'x');  // long enough that a torn write would show
  int lastSeen = -1;
  for (int round = 0; round < 40; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SettingsStore s(dir.file());
      for (int i = s.getInt("counter") + 1;; ++i) {
        s.setString("blob", std::to_string(i) + padding);
        s.setInt("counter", i);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500 + pause(rng)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    SettingsStore s(dir.file());
    ASSERT_FALSE(fs::exists(dir.file() + ".corrupt")) << "round " << round;
    const int counter = s.getInt("counter", -1);
    const std::string blob = s.getString("blob");
    if (counter >= 0) {
      // The blob is written first, so it is the counter's value or one ahead.
      const int blobValue = std::stoi(blob);
      EXPECT_TRUE(blobValue == counter || blobValue == counter + 1) << blob.substr(0, 12) << " vs " << counter;
      EXPECT_EQ(blob.size(), std::to_string(blobValue).size() + padding.size());
    }
    EXPECT_GE(counter, lastSeen);
    lastSeen = counter;
  }
  EXPECT_GT(lastSeen, 0);
}

}  // namespace
