// Reading outside files and writing our own against a hostile folder: pipes, devices, links,
// a disk that fills, a second instance writing the same file, and what a kill leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "stage/resource/safe_file.h"

namespace {

namespace fs = std::filesystem;
using stage::FileRead;

struct TempFolder {
  fs::path path;
  TempFolder() {
    char pattern[] = "/tmp/tutu-safe-file-XXXXXX";
    path = ::mkdtemp(pattern);
  }
  ~TempFolder() { fs::remove_all(path); }
  std::string at(const std::string& name) const { return (path / name).string(); }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(path)) found.push_back(e.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }
};

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Before, a pipe under the name waited for a writer forever and a device was read until
// memory ran out; now each says what it is and the read goes on to the next thing.
TEST(SafeFileRead, OnlyARegularFileWithinTheLimitIsRead) {
  struct Case {
    const char* what;
    std::function<std::string(const TempFolder&)> make;  // gives the path to read
    bool followLinks;
    FileRead::Outcome outcome;
    const char* bytesOrWhy;  // the bytes read, or a part of why not
  };
  using O = FileRead::Outcome;
  const auto file = [](std::string text) {
    return [text](const TempFolder& dir) {
      writeText(dir.at("f"), text);
      return dir.at("f");
    };
  };
  const auto link = [](const TempFolder& dir) {
    writeText(dir.at("target"), "linked");
    fs::create_symlink(dir.at("target"), dir.at("f"));
    return dir.at("f");
  };
  const Case cases[] = {
      {"a small file", file("twelve bytes"), true, O::Read, "twelve bytes"},
      {"an empty file", file(""), true, O::Read, ""},
      {"a file of exactly the limit", file(std::string(16, 'x')), true, O::Read, "xxxxxxxxxxxxxxxx"},
      {"a file over the limit", file(std::string(17, 'x')), true, O::Refused, "17 bytes"},
      {"nothing there", [](const TempFolder& dir) { return dir.at("f"); }, true, O::Absent, ""},
      {"no folder there", [](const TempFolder& dir) { return dir.at("none/f"); }, true, O::Absent, ""},
      {"a folder",
       [](const TempFolder& dir) {
         fs::create_directory(dir.at("f"));
         return dir.at("f");
       },
       true, O::Refused, "folder"},
      {"a pipe with no writer",
       [](const TempFolder& dir) {
         ::mkfifo(dir.at("f").c_str(), 0600);
         return dir.at("f");
       },
       true, O::Refused, "not a regular file"},
      {"an endless device", [](const TempFolder&) { return std::string("/dev/zero"); }, true, O::Refused,
       "not a regular file"},
      {"a link, followed", link, true, O::Read, "linked"},
      {"a link, not followed", link, false, O::Refused, "symbolic link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const FileRead read = stage::readFileLimited(c.make(dir), 16, c.followLinks);
    EXPECT_EQ(read.outcome, c.outcome);
    if (c.outcome == O::Read) {
      EXPECT_EQ(read.bytes, c.bytesOrWhy);
    } else {
      EXPECT_TRUE(read.bytes.empty());
      EXPECT_NE(read.why.find(c.bytesOrWhy), std::string::npos) << read.why;
    }
  }
}

ssize_t realWrite(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

// Every way the disk can refuse: the call says false with why, the old file is whole, and no
// temporary file is left beside it.
TEST(SafeFileWrite, AFailedWriteKeepsTheOldFileAndLeavesNothing) {
  struct Case {
    const char* what;
    stage::DiskIo io;
    const char* why;
  };
  const Case cases[] = {
      {"the disk fills half-way",
       {[](int fd, const void* data, std::size_t size) -> ssize_t {
          if (size > 4) return realWrite(fd, data, size / 2);
          errno = ENOSPC;
          return -1;
        },
        {}},
       "No space"},
      {"the disk takes nothing", {[](int, const void*, std::size_t) -> ssize_t { return 0; }, {}}, "No space"},
      {"the flush fails",
       {{},
        [](int) {
          errno = EIO;
          return -1;
        }},
       "flush"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    writeText(dir.at("settings.json"), "the old contents");
    std::string why;
    stage::WriteOptions options;
    options.io = c.io;
    EXPECT_FALSE(stage::writeFileSafely(dir.at("settings.json"), std::string(64, 'n'), &why, options));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_EQ(contents(dir.at("settings.json")), "the old contents");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.json"});
  }
}

TEST(SafeFileWrite, AnInterruptedWriteGoesOnAndTheFileIsWhole) {
  TempFolder dir;
  int calls = 0;
  stage::WriteOptions options;
  options.io.write = [&calls](int fd, const void* data, std::size_t size) -> ssize_t {
    if (++calls % 2) {
      errno = EINTR;
      return -1;
    }
    return realWrite(fd, data, std::min<std::size_t>(size, 3));  // a few bytes at a time
  };
  options.mode = 0600;
  std::string why;
  ASSERT_TRUE(stage::writeFileSafely(dir.at("photo.png"), "a picture of the dancer", &why, options)) << why;
  EXPECT_EQ(contents(dir.at("photo.png")), "a picture of the dancer");
  EXPECT_EQ(fs::status(dir.at("photo.png")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"photo.png"});
}

// A link planted at the file's name, or at the name the old writers used for their temporary
// file, never leads the write into the file it points at.
TEST(SafeFileWrite, APlantedLinkIsReplacedNeverWrittenThrough) {
  for (const char* planted : {"ad.png", "ad.png.part", "ad.png.tmp"}) {
    SCOPED_TRACE(planted);
    TempFolder dir;
    writeText(dir.at("victim"), "someone else's file");
    fs::create_symlink(dir.at("victim"), dir.at(planted));
    std::string why;
    ASSERT_TRUE(stage::writeFileSafely(dir.at("ad.png"), "our picture", &why)) << why;
    EXPECT_EQ(contents(dir.at("victim")), "someone else's file");
    EXPECT_FALSE(fs::is_symlink(dir.at("ad.png")));
    EXPECT_EQ(contents(dir.at("ad.png")), "our picture");
  }
}

// A second instance saving the same file while the first one is between its write and its
// rename: before, both used one temporary name and one of the saves failed.
TEST(SafeFileWrite, TwoWritersOfOneFileAtOnceBothSucceed) {
  TempFolder dir;
  const std::string file = dir.at("settings.json");
  std::string innerWhy, outerWhy;
  bool inner = false;
  stage::WriteOptions options;
  options.reached = [&](stage::WriteStep step) {
    if (step == stage::WriteStep::TempWritten) inner = stage::writeFileSafely(file, "second", &innerWhy);
  };
  const bool outer = stage::writeFileSafely(file, "first", &outerWhy, options);
  EXPECT_TRUE(inner) << innerWhy;
  EXPECT_TRUE(outer) << outerWhy;
  EXPECT_EQ(contents(file), "first");  // the last rename wins, whole
  EXPECT_EQ(dir.names(), std::vector<std::string>{"settings.json"});
}

// What a killed writer leaves is cleared; a file a live writer still holds, and files that
// only look alike, are not.
TEST(SafeFileLeftovers, OnlyTheTemporaryFilesOfDeadWritersGo) {
  TempFolder dir;
  writeText(dir.at(".settings.json.saving-Ab12Cd"), "killed half-way");
  writeText(dir.at(".saving-Zz99zz"), "killed in the gallery");
  writeText(dir.at("settings.json"), "kept");
  writeText(dir.at("settings.json.saving-Ab12Cd"), "not hidden: not ours");
  writeText(dir.at(".notes.saving-long-name"), "not our pattern");
  std::string why;
  std::optional<stage::TempFile> live = stage::TempFile::create(dir.path.string(), "settings.json", &why);
  ASSERT_TRUE(live) << why;
  ASSERT_TRUE(live->write("a save in flight", &why)) << why;

  EXPECT_EQ(stage::clearLeftovers(dir.path.string()), 2);

  const std::string liveName = fs::path(live->path()).filename().string();
  std::vector<std::string> expected = {".notes.saving-long-name", liveName, "settings.json",
                                       "settings.json.saving-Ab12Cd"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.names(), expected);
  // The writer that was left alone finishes its save.
  ASSERT_TRUE(live->finish(0644, &why)) << why;
  ASSERT_TRUE(live->replace(dir.at("settings.json"), &why)) << why;
  EXPECT_EQ(contents(dir.at("settings.json")), "a save in flight");
}

TEST(SafeFileLeftovers, AStemClearsOnlyItsOwn) {
  TempFolder dir;
  writeText(dir.at(".settings.json.saving-Ab12Cd"), "");
  writeText(dir.at(".GalleryImageName.png.saving-Ab12Cd"), "");
  EXPECT_EQ(stage::clearLeftovers(dir.path.string(), "settings.json"), 1);
  EXPECT_EQ(dir.names(), std::vector<std::string>{".GalleryImageName.png.saving-Ab12Cd"});
}

}  // namespace
