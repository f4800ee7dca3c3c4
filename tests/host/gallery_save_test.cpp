// A save that fails or is killed half-way: the gallery never shows half a picture, and a
// failed save says so to the parent (a toast) and to whoever runs the game (an error line).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/core/host_messages.h"
#include "host/gallery_saver.h"
#include "host/host_tables.h"
#include "stage/base/diagnostics.h"
#include "tests/host/host_rig.h"
#include "tests/support/png_bytes.h"

namespace tutu::testing {
namespace {

namespace fs = std::filesystem;

// Bigger than the small disk below, so it cannot fit.
const std::string kPicture = noisePng(128, 128);

void writeFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  return names;
}

ssize_t realWrite(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

struct Failure {
  const char* what;
  host::GalleryIo io;
  bool fileForFolder = false;  // a file stands where the "Tutu" folder should be
};

// Each way a save can fail: nothing in the gallery, no leftovers, a toast and an error line.
TEST(HostGallerySave, AFailedSaveLeavesNothingAndSaysItFailed) {
  const Failure failures[] = {
      {"the disk fills half-way",
       {[](int fd, const void* data, std::size_t size) -> ssize_t {
          static thread_local bool first = true;
          if (first) {
            first = false;
            return realWrite(fd, data, size / 2);
          }
          first = true;
          errno = ENOSPC;
          return -1;
        },
        {}}},
      {"the disk takes nothing", {[](int, const void*, std::size_t) -> ssize_t { return 0; }, {}}},
      {"the flush fails",
       {{},
        [](int) {
          errno = EIO;
          return -1;
        }}},
      {"a file where the folder should be", {}, true},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.what);
    host::HostHooks hooks;
    hooks.gallery = f.io;
    HostRig rig({}, hooks);
    std::vector<std::string> errors;
    stage::setErrorListener([&](const std::string& line) { errors.push_back(line); });
    if (f.fileForFolder) writeFile(rig.pictures / "Tutu", "not a folder");
    writeFile(rig.writable / kCapturedPicture, kPicture);

    rig.send(messages::savePhoto);
    stage::setErrorListener({});

    EXPECT_TRUE(rig.host->savedPictures().empty());
    if (!f.fileForFolder) {
      EXPECT_TRUE(filesIn(rig.pictures / "Tutu").empty()) << "no temporary file left";
    }
    EXPECT_EQ(rig.host->toasts(), (std::vector<std::string>{host::texts::photoNotSaved}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("gallery: the photo was not saved"), std::string::npos) << errors[0];
  }
}

// A real small disk, already nearly full. Mounting needs the right to; without it, skipped.
TEST(HostGallerySave, OnAFullDiskTheSaveFailsAndTheOldPicturesStay) {
  HostRig rig;
  const fs::path gallery = rig.pictures / "Tutu";
  fs::create_directories(gallery);
  if (::mount("tmpfs", gallery.c_str(), "tmpfs", 0, "size=16k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount(at.c_str()); }
  } unmount{gallery};
  writeFile(gallery / "tutu-20240101-090000.png", "an earlier picture");
  writeFile(rig.writable / kCapturedPicture, kPicture);

  rig.send(messages::savePhoto);

  EXPECT_EQ(rig.host->savedPictures(), std::vector<std::string>{(gallery / "tutu-20240101-090000.png").string()});
  EXPECT_EQ(readFile(gallery / "tutu-20240101-090000.png"), "an earlier picture");
  EXPECT_EQ(filesIn(gallery).size(), 1u) << "no temporary file left";
  EXPECT_EQ(rig.host->toasts(), (std::vector<std::string>{host::texts::photoNotSaved}));
}

// The moments a save can be killed at, each one reached for sure before the kill: the child
// tells the parent through a pipe, then waits to be killed.
struct Moment {
  const char* what;
  bool inWrite;  // else: all written, before the flush
};

TEST(HostGallerySave, AKilledSaveNeverLeavesHalfAPicture) {
  for (const Moment& m : {Moment{"half-way through the write", true}, Moment{"written, not yet flushed", false}}) {
    SCOPED_TRACE(m.what);
    char pattern[] = "/tmp/tutu-kill-XXXXXX";
    const fs::path dir = ::mkdtemp(pattern);
    writeFile(dir / "captured.png", kPicture);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      const int tell = pipeFds[1];
      auto stopHere = [tell] {
        const char reached = 'm';
        if (::write(tell, &reached, 1) != 1) ::_exit(3);
        for (;;) ::pause();
      };
      host::GalleryIo io;
      if (m.inWrite)
        io.write = [stopHere](int fd, const void* data, std::size_t size) -> ssize_t {
          if (realWrite(fd, data, size / 2) <= 0) ::_exit(4);
          stopHere();
          return -1;
        };
      else
        io.sync = [stopHere](int) {
          stopHere();
          return -1;
        };
      host::GallerySaver saver(dir.string(), {}, io);
      saver.save((dir / "captured.png").string());
      const char finished = 'f';
      (void)!::write(tell, &finished, 1);
      ::_exit(0);
    }
    ::close(pipeFds[1]);
    char heard = 0;
    ASSERT_EQ(::read(pipeFds[0], &heard, 1), 1);
    ::close(pipeFds[0]);
    ASSERT_EQ(heard, 'm') << "the child never reached the moment";
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    host::GallerySaver after(dir.string(), {});
    EXPECT_TRUE(after.pictures().empty()) << "a killed save shows no picture";
    // Nor does it leave its hidden temporary file once the game starts again.
    EXPECT_TRUE(filesIn(dir / "Tutu").empty()) << filesIn(dir / "Tutu").front();
    // The next save works and gives a whole picture.
    const auto saved = after.save((dir / "captured.png").string());
    ASSERT_TRUE(saved);
    EXPECT_EQ(readFile(*saved), kPicture);
    EXPECT_EQ(after.pictures().size(), 1u);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
}

}  // namespace
}  // namespace tutu::testing
