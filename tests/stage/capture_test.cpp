// Screen capture: the next frame, at the frame's pixel size, answered once on the main thread.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "stage/base/diagnostics.h"
#include "stage/capture/screen_capture.h"
#include "stage/node/sprite.h"
#include "stage/resource/files.h"
#include "tests/support/render_fixture.h"

namespace {

using stage::Color;

struct Answer {
  int calls = 0;
  bool ok = false;
  std::string path;
  std::thread::id thread;
};

class CaptureTest : public tutu::testing::RenderFixture {
 protected:
  stage::Sprite* addDot() {
    writePicture("dot.png", 20, 20, Color{220, 30, 40, 255});
    auto* dot = scene().add(stage::Sprite::create("dot.png"));
    dot->setPosition(480, 320);
    return dot;
  }
  // Frames until the answer came (the writer runs on its own), then a few more to be sure
  // it comes only once.
  void stepUntilAnswered(const Answer& answer) {
    for (int i = 0; i < 300 && answer.calls == 0; ++i) {
      driver.step();
      if (answer.calls == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    stage::finishPendingCaptures();
    driver.step(3);
  }
  auto recorder(Answer& answer) {
    return [&answer](bool ok, const std::string& path) {
      ++answer.calls;
      answer.ok = ok;
      answer.path = path;
      answer.thread = std::this_thread::get_id();
    };
  }
};

TEST_F(CaptureTest, WritesTheNextFrameAtItsPixelSizeAndAnswersOnce) {
  useFrame(1620, 1080);
  addDot();
  Answer answer;
  stage::captureScreen("photo.png", recorder(answer));
  EXPECT_EQ(answer.calls, 0);  // not before a frame is drawn
  stepUntilAnswered(answer);

  EXPECT_EQ(answer.calls, 1);
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.thread, std::this_thread::get_id());
  EXPECT_EQ(answer.path, stage::files().writablePath() + "photo.png");
  SDL_Surface* png = IMG_Load(answer.path.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 1620);
  EXPECT_EQ(png->h, 1080);
  // The frame's content, not an empty picture: the dot sits in the middle.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  const std::ptrdiff_t row = 540, column = 810;
  const auto* px = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch + column * 4;
  EXPECT_NEAR(px[0], 220, 3);
  EXPECT_NEAR(px[1], 30, 3);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
  EXPECT_FALSE(std::filesystem::exists(answer.path + ".part"));
}

TEST_F(CaptureTest, FailuresAnswerFalseOnce) {
  struct Case {
    const char* why;
    std::string fileName;
    bool withRenderer;
    bool unwritableFolder;
  };
  const Case kCases[] = {
      {"no renderer", "photo.png", false, false},
      {"a path instead of a name", "../outside.png", true, false},
      {"a nested path", "sub/photo.png", true, false},
      {"an empty name", "", true, false},
      {"a folder that cannot be written", "photo.png", true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    stage::director().setRenderer(c.withRenderer ? renderer.get() : nullptr);
    if (c.unwritableFolder) {
      // A file where the folder should be.
      const std::string blocker = root() + "blocker";
      std::FILE* f = std::fopen(blocker.c_str(), "w");
      std::fclose(f);
      stage::files().setWritablePath(blocker + "/inside");
    }
    Answer answer;
    stage::captureScreen(c.fileName, recorder(answer));
    stepUntilAnswered(answer);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
  }
  EXPECT_FALSE(std::filesystem::exists(root() + "outside.png"));
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A disk that fills while the picture is written (this process may write no file past 512
// bytes): before, the writer said the photo was saved and left a short file in its place.
TEST_F(CaptureTest, AFullDiskIsAFailureAndTheEarlierPictureStays) {
  addDot();
  const std::string earlier = stage::files().writablePath() + "GalleryImageName.png";
  std::ofstream(earlier, std::ios::binary) << "the photo before";
  std::vector<std::string> errors;
  stage::setErrorListener([&](const std::string& line) { errors.push_back(line); });
  Answer answer;
  {
    struct FullDisk {
      rlimit before{};
      FullDisk() {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &before);
        const rlimit full{512, before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &full);
      }
      ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, SIG_DFL);
      }
    } fullDisk;
    stage::captureScreen("GalleryImageName.png", recorder(answer));
    stepUntilAnswered(answer);
  }
  stage::setErrorListener({});
  EXPECT_EQ(answer.calls, 1);
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(contents(earlier), "the photo before");
  EXPECT_EQ(namesIn(stage::files().writablePath()), std::vector<std::string>{"GalleryImageName.png"});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("not written"), std::string::npos) << errors[0];
}

// A link planted where the picture or its temporary file goes never leads the write into the
// file it points at (before, the temporary ".part" name was written through).
TEST_F(CaptureTest, APlantedLinkIsNotWrittenThrough) {
  addDot();
  for (const char* planted : {"GalleryImageName.png.part", "GalleryImageName.png"}) {
    SCOPED_TRACE(planted);
    const std::string victim = root() + "victim.txt";
    std::ofstream(victim) << "someone else's file";
    const std::string link = stage::files().writablePath() + planted;
    std::filesystem::remove(link);
    std::filesystem::create_symlink(victim, link);
    Answer answer;
    stage::captureScreen("GalleryImageName.png", recorder(answer));
    stepUntilAnswered(answer);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(contents(victim), "someone else's file");
    EXPECT_FALSE(std::filesystem::is_symlink(answer.path));
  }
}

TEST_F(CaptureTest, TwoCapturesEachAnswerOnce) {
  addDot();
  Answer first, second;
  stage::captureScreen("one.png", recorder(first));
  stage::captureScreen("two.png", recorder(second));
  stepUntilAnswered(second);
  stepUntilAnswered(first);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_TRUE(first.ok && second.ok);
  EXPECT_TRUE(std::filesystem::exists(first.path));
  EXPECT_TRUE(std::filesystem::exists(second.path));
}

}  // namespace
