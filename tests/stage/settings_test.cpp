// The settings store: persistence, defaults, crash safety of its writes, corrupt files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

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

// jansson refuses what is not UTF-8; such a value stays for this run but the write must not
// claim it reached the disk, and it must not cost the values around it.
TEST(Settings, AValueThatCannotBeWrittenFailsTheWriteButKeepsTheOthers) {
  struct Case {
    const char* what;
    std::string key;
    std::string value;
  };
  const Case cases[] = {
      {"a surrogate in the value", "adImagePath", "a\xED\xA0\x80"},
      {"an overlong form in the value", "adImagePath", "\xE0\x80\xAF"},
      {"a key that is not UTF-8", "ad\xFF", "NULL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    SettingsStore s(dir.file());
    s.setInt("adData", 100);
    s.setString(c.key, c.value);
    EXPECT_FALSE(s.lastWriteSucceeded());
    EXPECT_EQ(s.getString(c.key), c.value);
    s.setBool("soundState", false);
    EXPECT_FALSE(s.lastWriteSucceeded());  // the value is still not on disk

    SettingsStore again(dir.file());
    EXPECT_EQ(again.getInt("adData"), 100);
    EXPECT_FALSE(again.getBool("soundState", true));
    EXPECT_FALSE(again.has(c.key));
  }
}

// One direction of talk between the test and a forked writer.
struct Pipe {
  int ends[2] = {-1, -1};
  Pipe() { EXPECT_EQ(::pipe(ends), 0); }
  ~Pipe() {
    for (int fd : ends)
      if (fd >= 0) ::close(fd);
  }
  int in() const { return ends[0]; }
  int out() const { return ends[1]; }
};

// Kills the forked writer however the round ends, so a failed check leaves no process behind.
struct KilledOnExit {
  pid_t pid;
  ~KilledOnExit() {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
};

// Forks are slow under AddressSanitizer; the plain pass kills the writer a thousand times.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKillRounds = 200;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kKillRounds = 200;
#else
constexpr int kKillRounds = 1000;
#endif
#else
constexpr int kKillRounds = 1000;
#endif

// A writer killed at any step of a write leaves the old or the new file, never a torn one.
// The writer reports each step and waits for the go-ahead, so each kill lands exactly on the
// step the round picked, however slow or busy the machine is.
TEST(Settings, AWriterKilledAtRandomMomentsAlwaysLeavesALoadableFile) {
  using Step = SettingsStore::WriteStep;
  TempFolder dir;
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> pickSave(1, 3);
  std::uniform_int_distribution<int> pickStep(static_cast<int>(Step::TempOpened), static_cast<int>(Step::Replaced));
  const std::string padding(2000, 'x');  // long enough that a torn write would show
  // What the file must hold: the writer sets "blob" to i, then "counter" to i, for i = 1, 2, ...
  int counter = 0;
  int blob = 0;
  for (int round = 0; round < kKillRounds; ++round) {
    Pipe steps;
    Pipe goAhead;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SettingsStore s(dir.file());
      s.setWriteProbe([&](Step step) {
        const char report = static_cast<char>(step);
        char go = 0;
        if (::write(steps.out(), &report, 1) != 1 || ::read(goAhead.in(), &go, 1) != 1) ::_exit(1);
      });
      for (int i = s.getInt("counter") + 1;; ++i) {
        s.setString("blob", std::to_string(i) + padding);
        s.setInt("counter", i);
      }
    }
    const int killSave = pickSave(rng);
    const auto killStep = static_cast<Step>(pickStep(rng));
    {
      KilledOnExit writer{child};
      for (int save = 1;;) {
        char report = 0;
        ASSERT_EQ(::read(steps.in(), &report, 1), 1) << "the writer stopped, round " << round;
        const auto step = static_cast<Step>(report);
        // The writer sets blob to counter + 1, then counter; a blob already there is not saved again.
        if (step == Step::Replaced) (blob > counter ? counter : blob) = counter + 1;
        if (save == killSave && step == killStep) break;
        if (step == Step::Replaced) ++save;
        ASSERT_EQ(::write(goAhead.out(), "g", 1), 1);
      }
    }

    {
      // The last good copy is whole too: one save behind the file at most.
      SettingsStore backup(dir.file() + ".bak");
      ASSERT_FALSE(fs::exists(dir.file() + ".bak.corrupt")) << "round " << round;
      EXPECT_GE(backup.getInt("counter"), counter - 1) << "round " << round;
    }
    SettingsStore s(dir.file());
    ASSERT_FALSE(fs::exists(dir.file() + ".corrupt")) << "round " << round;
    // The killed save's temporary file is gone once the store is open again.
    for (const auto& entry : fs::directory_iterator(dir.path)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "settings.json" || name == "settings.json.bak") << name << ", round " << round;
    }
    EXPECT_EQ(s.getInt("counter"), counter) << "round " << round;
    const std::string stored = s.getString("blob");
    EXPECT_EQ(stored, blob == 0 ? "" : std::to_string(blob) + padding) << "round " << round;
  }
  EXPECT_GT(counter, 0);
}

}  // namespace
