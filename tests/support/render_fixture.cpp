// The drawing test fixture: temp folders, PNG writing, a software frame.
#include "tests/support/render_fixture.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "stage/capture/screen_capture.h"
#include "stage/resource/files.h"
#include "stage/resource/texture_cache.h"
#include "tests/support/picture_files.h"

namespace tutu::testing {

namespace fs = std::filesystem;

// Points the stage's shared files, textures and director at a fresh temp folder and a software
// renderer for each test, then tears them down in dependency order. Pictures are written under the
// asset root the stage reads from, and pixels are read back from the renderer after the driver
// steps a frame.
RenderFixture::RenderFixture() {
  std::string pattern = (fs::temp_directory_path() / "tutu-render-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temp folder");
  root_ = pattern + "/";
  stage::files().setRoot(root_ + "assets");
  stage::files().clearSearchFolders();
  stage::files().setWritablePath(root_ + "writable");
  fs::create_directories(root_ + "assets");
  stage::textures().pickDensity(1);  // a test that picked 2x leaves none behind
  stage::textures().clear();
  useFrame(960, 640);
  auto scene = std::make_unique<stage::Scene>();
  // Taken before the move, which hands ownership to the director and empties the local pointer.
  scene_ = scene.get();
  stage::director().runWithScene(std::move(scene));
}

RenderFixture::~RenderFixture() {
  stage::finishPendingCaptures();
  stage::Director::reset();  // nodes go before the textures and renderer they use
  renderer.reset();
  stage::textures().clear();
  std::error_code ec;
  fs::remove_all(root_, ec);
}

std::string RenderFixture::writePicture(const std::string& name, int w, int h,
                                        const std::function<stage::Color(int, int)>& pixel) {
  const std::string path = root_ + "assets/" + name;
  fs::create_directories(fs::path(path).parent_path());
  try {
    writePng(path, w, h, pixel);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
  }
  return path;
}

std::string RenderFixture::writePicture(const std::string& name, int w, int h, stage::Color fill) {
  return writePicture(name, w, h, [fill](int, int) { return fill; });
}

void RenderFixture::useFrame(int w, int h) {
  // The assignment below destroys the old renderer, so the director must let go of its raw pointer
  // first.
  stage::director().setRenderer(nullptr);
  renderer = stage::SdlRenderer::createSoftware(w, h);
  ASSERT_TRUE(renderer);
  stage::director().setRenderer(renderer.get());
}

stage::Color RenderFixture::pixelAt(int x, int y) {
  driver.step();
  return lastPixelAt(x, y);
}

stage::Color RenderFixture::lastPixelAt(int x, int y) {
  stage::Image image;
  EXPECT_TRUE(renderer->readPixels(image));
  // A point outside the frame gives a default Color instead of reading past the buffer.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {};
  // Four bytes a pixel, rows from the top: (3, 2) on a 960 wide frame starts at (2 * 960 + 3) * 4
  // = 7692.
  const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace tutu::testing
