// The settings store against a hostile disk: damaged, huge, linked or unreadable files, and
// folders that refuse writes. It never loses the last good content and never claims a save
// that did not happen.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "stage/base/diagnostics.h"
#include "stage/director/director.h"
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
  ~TempFolder() {
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_all, ignored);
    fs::remove_all(path);
  }
  std::string file() const { return (path / "settings.json").string(); }
};

std::string contents(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every error line said while it lives.
struct ErrorLines {
  std::vector<std::string> lines;
  ErrorLines() {
    stage::setErrorListener([this](const std::string& line) { lines.push_back(line); });
  }
  ~ErrorLines() { stage::setErrorListener({}); }
};

// A child's unlocked video, written by an earlier launch.
constexpr const char* kGoodCopy = "{\n \"videoViewed1\": true\n}";

TEST(SettingsFaults, ATextHoldingANulComesBackWholeAndKeepsTheFile) {
  TempFolder dir;
  const std::string withNul("photo\0name", 10);
  {
    SettingsStore s(dir.file());
    s.setBool("videoViewed1", true);
    EXPECT_TRUE(s.setString("adImagePath", withNul));
  }
  SettingsStore again(dir.file());
  EXPECT_FALSE(fs::exists(dir.file() + ".corrupt"));
  EXPECT_EQ(again.getString("adImagePath"), withNul);
  EXPECT_TRUE(again.getBool("videoViewed1"));
}

// A NUL in a key cannot be loaded back, so it is refused like text that is not UTF-8.
TEST(SettingsFaults, AKeyHoldingANulIsRefusedAndTheFileStillLoads) {
  TempFolder dir;
  ErrorLines errors;
  {
    SettingsStore s(dir.file());
    s.setBool("videoViewed1", true);
    EXPECT_FALSE(s.setBool(std::string("ad\0x", 4), true));
    EXPECT_EQ(errors.lines.size(), 1u);
  }
  SettingsStore again(dir.file());
  EXPECT_FALSE(fs::exists(dir.file() + ".corrupt"));
  EXPECT_TRUE(again.getBool("videoViewed1"));
}

// The file on disk is damaged or not ours; the last good copy sits beside it.
TEST(SettingsFaults, ABadFileFallsBackToTheLastGoodCopyWithOneLine) {
  struct Case {
    const char* what;
    std::function<void(const std::string& file)> make;
    bool movedAside;  // damaged: kept as .corrupt; not ours: left where it is, untouched
  };
  const auto write = [](std::string text) {
    return [text](const std::string& file) { std::ofstream(file, std::ios::binary) << text; };
  };
  const Case cases[] = {
      {"truncated", write("{\n \"videoViewed1\": true,\n \"adDa"), true},
      {"not JSON", write("\x89PNG\r\n\x1a\n"), true},
      {"a JSON array", write("[true]"), true},
      {"one value not UTF-8", write("{\"videoViewed1\": true, \"adImagePath\": \"\xff\"}"), true},
      {"one integer too big", write("{\"videoViewed1\": true, \"adData\": 99999999999999999999999}"), true},
      {"huge",
       [](const std::string& file) {
         std::ofstream out(file, std::ios::binary);
         out << "{\"pad\": \"" << std::string(9 << 20, 'x') << "\"}";
       },
       false},
      {"a symbolic link",
       [](const std::string& file) {
         std::ofstream(file + ".elsewhere") << "{\"videoViewed1\": false}";
         fs::create_symlink(file + ".elsewhere", file);
       },
       false},
      {"a folder", [](const std::string& file) { fs::create_directory(file); }, false},
      // Before, the launch waited here forever for someone to write into the pipe.
      {"a pipe", [](const std::string& file) { ::mkfifo(file.c_str(), 0600); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    std::ofstream(dir.file() + ".bak") << kGoodCopy;
    c.make(dir.file());
    const bool wasLink = fs::is_symlink(dir.file());
    const std::string before = fs::is_regular_file(dir.file()) ? contents(dir.file()) : "";
    ErrorLines errors;
    {
      SettingsStore s(dir.file());
      EXPECT_EQ(errors.lines.size(), 1u);
      EXPECT_TRUE(s.getBool("videoViewed1"));
      EXPECT_EQ(s.setInt("adData", 64), c.movedAside);  // a file left alone is not saved over
      EXPECT_EQ(s.getInt("adData"), 64);
      EXPECT_EQ(errors.lines.size(), 1u);
    }
    EXPECT_EQ(fs::exists(dir.file() + ".corrupt"), c.movedAside);
    if (c.movedAside) {
      EXPECT_EQ(contents(dir.file() + ".corrupt"), before);
      EXPECT_TRUE(SettingsStore(dir.file()).getBool("videoViewed1"));  // written back whole
    } else {
      EXPECT_EQ(fs::is_symlink(dir.file()), wasLink);
      if (!before.empty()) {
        EXPECT_EQ(contents(dir.file()), before);
      }
      EXPECT_EQ(contents(dir.file() + ".bak"), kGoodCopy);
    }
    EXPECT_FALSE(fs::exists(dir.file() + ".tmp"));
  }
}

// A last good copy that is a pipe is passed over as well (before, the launch waited on it).
TEST(SettingsFaults, ABackupThatIsAPipeIsPassedOver) {
  TempFolder dir;
  std::ofstream(dir.file()) << "{\"adDa";
  ::mkfifo((dir.file() + ".bak").c_str(), 0600);
  ErrorLines errors;
  SettingsStore s(dir.file());
  EXPECT_FALSE(s.has("adData"));
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("starting empty"), std::string::npos) << errors.lines[0];
  EXPECT_TRUE(s.setInt("adData", 64));
}

// Two instances of the game on one data folder, the second saving while the first one is
// between its write and its rename: before, they shared one temporary name and the first
// one's save failed with "cannot replace".
TEST(SettingsFaults, TwoInstancesOnOneFolderBothSave) {
  TempFolder dir;
  ErrorLines errors;
  SettingsStore first(dir.file());
  SettingsStore second(dir.file());
  bool secondSaved = false;
  first.setWriteProbe([&](SettingsStore::WriteStep step) {
    if (step == SettingsStore::WriteStep::TempWritten) secondSaved = second.setInt("adData", 64);
  });
  EXPECT_TRUE(first.setBool("videoViewed1", true));
  EXPECT_TRUE(secondSaved);
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
  // The file holds one instance's whole save, the one that renamed last.
  EXPECT_TRUE(SettingsStore(dir.file()).getBool("videoViewed1"));
  for (const auto& entry : fs::directory_iterator(dir.path))
    EXPECT_TRUE(entry.path().filename() == "settings.json" || entry.path().filename() == "settings.json.bak")
        << entry.path();
}

// Runs `body` in a child that may not write where root could; its exit code comes back.
int inChild(const std::function<void()>& restrict, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    restrict();
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Root writes into read-only folders; the writer drops to an ordinary user first.
void becomeOrdinaryUser(const fs::path& folder) {
  if (::geteuid() != 0) return;
  const passwd* nobody = ::getpwnam("nobody");
  const uid_t uid = nobody ? nobody->pw_uid : 65534;
  const gid_t gid = nobody ? nobody->pw_gid : 65534;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (::lchown(entry.path().c_str(), uid, gid) != 0) ::_exit(90);
  if (::chown(folder.c_str(), uid, gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(91);
}

// Every write fails: the call says so, the value holds for the run, the failure is told once,
// and the file on disk still holds what it held.
TEST(SettingsFaults, AFolderThatRefusesWritesFailsEachWriteAndKeepsTheOldFile) {
  struct Case {
    const char* what;
    std::function<std::string(const TempFolder& dir)> prepare;  // gives the settings path
    std::function<void(const TempFolder& dir)> restrict;
  };
  const Case cases[] = {
      {"read-only",
       [](const TempFolder& dir) {
         std::ofstream(dir.file()) << kGoodCopy;
         return dir.file();
       },
       [](const TempFolder& dir) {
         becomeOrdinaryUser(dir.path);
         fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
       }},
      {"full",
       [](const TempFolder& dir) {
         std::ofstream(dir.file()) << kGoodCopy;
         return dir.file();
       },
       [](const TempFolder&) {
         // The disk fills up after 16 bytes of any file this process writes.
         ::signal(SIGXFSZ, SIG_IGN);
         const rlimit limit{16, 16};
         ::setrlimit(RLIMIT_FSIZE, &limit);
       }},
      {"a file where the folder should be",
       [](const TempFolder& dir) {
         std::ofstream(dir.path / "data") << "not a folder";
         return (dir.path / "data" / "settings.json").string();
       },
       [](const TempFolder&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string file = c.prepare(dir);
    const int failures = inChild([&] { c.restrict(dir); },
                                 [&] {
                                   ErrorLines errors;
                                   SettingsStore s(file);
                                   int wrong = 0;
                                   for (int i = 1; i <= 3; ++i) {
                                     if (s.setInt("adData", 60 + i)) wrong |= 1;  // claimed saved
                                     if (s.getInt("adData") != 60 + i) wrong |= 2;
                                   }
                                   s.setDeferred(true);  // as the engine runs it
                                   if (s.setInt("adData", 70) || s.flush()) wrong |= 1;
                                   if (!s.getBool("videoViewed1") && fs::exists(file)) wrong |= 4;
                                   if (errors.lines.size() != 1) wrong |= 8;
                                   return wrong;
                                 });
    EXPECT_EQ(failures, 0) << "1 claimed saved, 2 value lost, 4 old file unread, 8 not one line";
    if (fs::exists(file)) {
      EXPECT_EQ(contents(file), kGoodCopy);
    }
    EXPECT_FALSE(fs::exists(file + ".tmp"));
  }
}

// A link planted under the temporary name is replaced, never written through.
TEST(SettingsFaults, ALinkAtTheTemporaryNameIsNotFollowed) {
  TempFolder dir;
  const std::string victim = (dir.path / "victim").string();
  std::ofstream(victim) << "keep";
  fs::create_symlink(victim, dir.file() + ".tmp");
  SettingsStore s(dir.file());
  EXPECT_TRUE(s.setBool("videoViewed1", true));
  EXPECT_EQ(contents(victim), "keep");
  EXPECT_TRUE(SettingsStore(dir.file()).getBool("videoViewed1"));
  EXPECT_EQ(fs::status(dir.file()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Counts the saves that reach the disk.
struct SaveCounter {
  int saves = 0;
  void attach(SettingsStore& s) {
    s.setWriteProbe([this](SettingsStore::WriteStep step) {
      if (step == SettingsStore::WriteStep::Replaced) ++saves;
    });
  }
};

TEST(SettingsWrites, AFramesWritesAreOneSaveAndAnUnchangedValueNone) {
  TempFolder dir;
  stage::setSettings(std::make_unique<SettingsStore>(dir.file()));
  SettingsStore& s = stage::settings();
  s.setDeferred(true);
  SaveCounter counter;
  counter.attach(s);
  stage::Director::reset();
  for (int i = 0; i < 20; ++i) s.setInt("adData", i);
  s.setBool("videoViewed1", true);
  EXPECT_EQ(counter.saves, 0);
  stage::director().step(1.0 / 30);
  EXPECT_EQ(counter.saves, 1);
  EXPECT_EQ(SettingsStore(dir.file()).getInt("adData"), 19);

  s.setInt("adData", 19);  // already there
  s.setBool("videoViewed1", true);
  stage::director().step(1.0 / 30);
  EXPECT_EQ(counter.saves, 1);

  s.setInt("adData", 64);
  stage::director().pause();
  stage::director().step(1.0 / 30);  // paused frames still save what the host wrote
  EXPECT_EQ(counter.saves, 2);
  EXPECT_EQ(SettingsStore(dir.file()).getInt("adData"), 64);
  stage::Director::reset();
  stage::setSettings(nullptr);
}

// A store that goes away (the engine's tear-down) saves what it still holds.
TEST(SettingsWrites, PendingWritesReachTheDiskWhenTheStoreCloses) {
  TempFolder dir;
  {
    SettingsStore s(dir.file());
    s.setDeferred(true);
    s.setBool("videoViewed1", true);
    EXPECT_FALSE(fs::exists(dir.file()));
  }
  EXPECT_TRUE(SettingsStore(dir.file()).getBool("videoViewed1"));
}

}  // namespace
