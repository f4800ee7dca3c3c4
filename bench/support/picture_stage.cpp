// Setting up and taking down a bench's scene of made-up pictures.
#include "bench/support/picture_stage.h"

#include <filesystem>
#include <fstream>

#include "stage/director/director.h"
#include "stage/resource/files.h"
#include "stage/resource/texture_cache.h"
#include "tests/support/picture_files.h"

namespace tutu::bench {

namespace fs = std::filesystem;

PictureStage::PictureStage(const std::string& folder, int width, int height)
    : folder_((fs::temp_directory_path() / folder).string() + "/") {
  std::error_code ec;
  fs::remove_all(folder_, ec);
  fs::create_directories(folder_);
  stage::files().setRoot(folder_);
  stage::textures().clear();
  stage::director().setAnimationInterval(testing::StageDriver::kFrame);
  renderer_ = stage::SdlRenderer::createSoftware(width, height);
  // A design point is a frame pixel: sizes and places mean what they say.
  stage::director().view().setDesignResolution({static_cast<float>(width), static_cast<float>(height)});
}

PictureStage::~PictureStage() {
  stage::Director::reset();  // the nodes go before the pictures and the renderer they use
  renderer_.reset();
  stage::textures().clear();
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

void PictureStage::writePicture(const std::string& name, int w, int h,
                                const std::function<stage::Color(int x, int y)>& pixel) {
  testing::writePng(folder_ + name, w, h, pixel);
}

void PictureStage::writeFile(const std::string& name, const std::string& text) {
  std::ofstream(folder_ + name) << text;
}

void PictureStage::play(std::unique_ptr<stage::Scene> scene) {
  stage::director().runWithScene(std::move(scene));
  stage::director().setRenderer(renderer_.get());
  driver.director().step(0);
}

}  // namespace tutu::bench
