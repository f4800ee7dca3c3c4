// Saving the photo: the captured picture lands in the pictures folder's "Tutu" under a fresh
// timestamped name every time, never over an earlier picture; no picture, no file.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/core/host_messages.h"
#include "host/host_tables.h"
#include "host/pictures_folder.h"
#include "stage/base/diagnostics.h"
#include "tests/host/host_rig.h"
#include "tests/support/png_bytes.h"

namespace tutu::testing {
namespace {

namespace fs = std::filesystem;

// The saves are compared with these bytes, and the cases further down cut them at 33 and at half
// and change the middle one, so this must be a real PNG longer than 33 bytes.
const std::string kPicture = noisePng(8, 6);

// Makes the parent folders first, so a test can write into a place that is not there yet. The
// stream is a temporary that closes at the end of its statement, so the bytes are in the file
// before the next call reads it.
void writeFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& path) {
  // A file that cannot be opened reads as an empty string, so a missing picture shows up as a
  // mismatch with kPicture, not as an exception.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "tutu-YYYYMMDD-HHMMSS.png", or with "-N" before the extension.
bool isStampedName(const std::string& name) {
  const std::string shape = "tutu-dddddddd-dddddd";
  // The shape is 20 characters and the extension 4, so anything under 24 is refused here; that
  // keeps name[i] in range and the subtraction below from wrapping.
  if (name.size() < shape.size() + 4 || !name.ends_with(".png")) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
    if (shape[i] == 'd' ? !digit : name[i] != shape[i]) return false;
  }
  // What is left between stamp and extension: "tutu-20231114-221320-2.png" has 26 characters, so
  // 26 - 20 - 4 leaves the two of "-2".
  const std::string rest = name.substr(shape.size(), name.size() - shape.size() - 4);
  return rest.empty() ||
         (rest.size() > 1 && rest[0] == '-' && rest.find_first_not_of("0123456789", 1) == std::string::npos);
}

// Every save of a test falls in the same second.
host::HostHooks frozenClock() {
  host::HostHooks hooks;
  hooks.clock = [] { return std::time_t{1700000000}; };
  return hooks;
}

TEST(HostGallery, EachSaveIsANewPictureEvenInTheSameSecond) {
  host::HostOptions options;
  HostRig rig(options, frozenClock());
  // The rig's folder has a random name known only once the rig exists, so the host is built a
  // second time with a path under it. None of its three levels exists, so the save has to create
  // them.
  options.picturesFolder = (rig.folder / "not" / "there" / "yet").string();
  rig.host = std::make_unique<host::DesktopHost>(options, frozenClock());
  rig.host->attach();

  writeFile(rig.writable / "GalleryImageName.png", kPicture);
  rig.send(messages::savePhoto);
  rig.send(messages::savePhoto);

  const std::vector<std::string> saved = rig.host->savedPictures();
  ASSERT_EQ(saved.size(), 2u);
  const fs::path gallery = fs::path(options.picturesFolder) / "Tutu";
  for (const std::string& path : saved) {
    EXPECT_EQ(fs::path(path).parent_path(), gallery);
    EXPECT_TRUE(isStampedName(fs::path(path).filename().string())) << path;
    EXPECT_EQ(readFile(path), kPicture);
  }
  EXPECT_NE(saved[0], saved[1]);
  EXPECT_EQ(rig.host->toasts(), (std::vector<std::string>{host::texts::photoSaved, host::texts::photoSaved}));
  EXPECT_TRUE(rig.replies.empty()) << "the game relies on no answer";
}

TEST(HostGallery, APictureAlreadyThereIsNeverOverwritten) {
  HostRig rig({}, frozenClock());
  writeFile(rig.writable / "GalleryImageName.png", kPicture);
  rig.send(messages::savePhoto);
  ASSERT_EQ(rig.host->savedPictures().size(), 1u);
  const fs::path first = rig.host->savedPictures()[0];
  // Different bytes under the name just used make an overwrite visible, and the file at "-2" takes
  // the name the next save would try, which pushes that save to "-3".
  writeFile(first, "a picture the player kept");
  const fs::path second = first.parent_path() / (first.stem().string() + "-2.png");
  writeFile(second, "and another one");

  rig.send(messages::savePhoto);

  EXPECT_EQ(readFile(first), "a picture the player kept");
  EXPECT_EQ(readFile(second), "and another one");
  const fs::path third = first.parent_path() / (first.stem().string() + "-3.png");
  EXPECT_EQ(readFile(third), kPicture);
}

// Only a whole picture that decodes reaches the gallery: a capture cut short by a full disk
// or a kill, or damaged, is "not saved", and so is a folder standing in for it.
TEST(HostGallery, NoPictureToSaveGivesAToastAndNoFile) {
  std::string damaged = kPicture;
  // XOR with a non-zero value is sure to change the byte while the length stays the same, so a
  // check of the size alone would not catch this case.
  damaged[damaged.size() / 2] ^= 0x5a;
  struct Case {
    const char* what;
    // No value writes no file at all, while an empty string writes a file of zero bytes.
    std::optional<std::string> captured;
    bool folder = false;
  };
  const Case cases[] = {
      {"never captured", std::nullopt},
      {"empty", std::string()},
      {"not a picture", std::string("<html>")},
      {"only the header", kPicture.substr(0, 33)},
      {"cut short", kPicture.substr(0, kPicture.size() / 2)},
      {"damaged", damaged},
      {"a folder", std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostRig rig;
    if (c.captured) writeFile(rig.writable / "GalleryImageName.png", *c.captured);
    if (c.folder) fs::create_directories(rig.writable / "GalleryImageName.png" / "inside");
    std::vector<std::string> errors;
    // The listener holds a reference to this round's errors, so it is taken off again before they
    // go out of scope.
    stage::setErrorListener([&](const std::string& line) { errors.push_back(line); });
    rig.send(messages::savePhoto);
    stage::setErrorListener({});
    EXPECT_TRUE(rig.host->savedPictures().empty());
    EXPECT_EQ(rig.host->toasts(), (std::vector<std::string>{host::texts::photoNotSaved}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not saved"), std::string::npos) << errors[0];
  }
}

// Elsewhere (the browser) the photo goes to a saver that may answer frames later: the toast
// waits for its answer and says what became of the picture; only a failure is reported as one,
// and an answer that comes after the host has gone is dropped.
TEST(HostGallery, AnotherPhotoSaverGetsTheCaptureAndItsLateAnswerIsTheToast) {
  struct Case {
    host::PhotoOutcome outcome;
    const char* toast;
    bool reported;
  };
  const Case cases[] = {
      {host::PhotoOutcome::Downloaded, host::texts::photoDownloaded, false},
      {host::PhotoOutcome::Shared, host::texts::photoShared, false},
      {host::PhotoOutcome::NotShared, host::texts::photoNotShared, false},
      {host::PhotoOutcome::Failed, host::texts::photoNotSaved, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    HostRig rig;
    std::string given;
    host::PhotoSaved answer;
    // Keeps the callback instead of calling it, so the test decides when the answer comes.
    rig.host->setPhotoSaver([&](const std::string& path, host::PhotoSaved done) {
      given = path;
      answer = std::move(done);
    });
    writeFile(rig.writable / "GalleryImageName.png", kPicture);
    std::vector<std::string> errors;
    stage::setErrorListener([&](const std::string& line) { errors.push_back(line); });
    rig.send(messages::savePhoto);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(fs::equivalent(given, rig.writable / "GalleryImageName.png")) << given;
    rig.frame(5);
    EXPECT_TRUE(rig.host->toasts().empty()) << "nothing is said before the saver answers";

    answer(c.outcome, "the browser said no");
    stage::setErrorListener({});
    EXPECT_EQ(rig.host->toasts(), (std::vector<std::string>{c.toast}));
    EXPECT_TRUE(rig.host->savedPictures().empty()) << "the pictures folder is not this saver's";
    EXPECT_EQ(errors.size(), c.reported ? 1u : 0u);

    // The callback outlives the host here. No expectation follows because the call itself is the
    // check: it must return without touching the destroyed host.
    rig.host.reset();
    answer(host::PhotoOutcome::Shared, "");  // the page answers after the game has gone
  }
}

TEST(HostPicturesFolder, ReadsTheUserDirsEntry) {
  struct Case {
    const char* text;
    std::optional<std::string> folder;
  };
  // Leading blanks and a CRLF line end are accepted; a relative path, a value without quotes and a
  // commented-out entry give no folder.
  const Case cases[] = {
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ana/Bilder"},
      {"  XDG_PICTURES_DIR=\"/data/photos\"\r\n", "/data/photos"},
      {"XDG_PICTURES_DIR=\"$HOME\"", "/home/ana"},
      {"XDG_PICTURES_DIR=\"relative/path\"", std::nullopt},
      {"XDG_PICTURES_DIR=$HOME/Pictures", std::nullopt},
      {"#XDG_PICTURES_DIR=\"$HOME/Old\"", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(host::picturesFolderFromUserDirs(c.text, "/home/ana"), c.folder);
  }
  EXPECT_EQ(host::resolvePicturesFolder("/chosen"), "/chosen");
}

}  // namespace
}  // namespace tutu::testing
