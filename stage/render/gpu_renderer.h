// The renderer on a video card: every call is drawn as it comes, by SDL's triangles, from
// textures uploaded once per picture.
#pragma once

#include <vector>

#include "stage/render/sdl_renderer.h"

struct SDL_Vertex;

namespace stage {

class GpuRenderer : public SdlRenderer {
 public:
  explicit GpuRenderer(SDL_Renderer* renderer);
  ~GpuRenderer() override;

  void beginFrame(Color clear) override;
  void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount, Blend blend) override;
  void warm(const Texture& texture, bool atOwnSize) override;
  void endFrame() override;

 private:
  std::vector<SDL_Vertex> scratch_;
};

}  // namespace stage
