// A scene of made-up pictures drawn headless, for the engine benches: the pictures written
// into a folder of their own, a software renderer of the frame's size on the director, and all
// of it gone again afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "stage/base/color.h"
#include "stage/node/node.h"
#include "stage/render/sdl_renderer.h"
#include "tests/support/stage_driver.h"

namespace tutu::bench {

class PictureStage {
 public:
  // `folder`: a name of its own under the temp folder, which it empties and takes as the root.
  // The design canvas is the frame: a point is a pixel.
  PictureStage(const std::string& folder, int width, int height);
  ~PictureStage();
  PictureStage(const PictureStage&) = delete;
  PictureStage& operator=(const PictureStage&) = delete;

  // A PNG of w x h there; `pixel(x, y)` gives each pixel, from the top left.
  void writePicture(const std::string& name, int w, int h, const std::function<stage::Color(int x, int y)>& pixel);
  // A text file there (a particle effect).
  void writeFile(const std::string& name, const std::string& text);
  // Shows the scene, drawn by this stage's renderer; its first frame drawn.
  void play(std::unique_ptr<stage::Scene> scene);

  const std::string& folder() const { return folder_; }
  stage::SdlRenderer& renderer() { return *renderer_; }

  testing::StageDriver driver;

 private:
  std::string folder_;
  std::unique_ptr<stage::SdlRenderer> renderer_;
};

}  // namespace tutu::bench
