// Screen capture: the next frame, at the frame's pixel size, answered once on the main thread.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <thread>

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
