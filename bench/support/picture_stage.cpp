// Setting up and taking down a bench's scene of made-up pictures.
#include "bench/support/picture_stage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "stage/director/director.h"
#include "stage/resource/files.h"
#include "stage/resource/texture_cache.h"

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
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w; ++x) {
      const stage::Color c = pixel(x, y);
      row[x * 4 + 0] = c.r;
      row[x * 4 + 1] = c.g;
      row[x * 4 + 2] = c.b;
      row[x * 4 + 3] = c.a;
    }
  }
  IMG_SavePNG(s, (folder_ + name).c_str());
  SDL_FreeSurface(s);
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
