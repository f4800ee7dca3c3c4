// The renderer on a video card: every call is drawn as it comes, by SDL's triangles, from
// textures uploaded once per picture. Pictures are filtered linearly, their colour
// premultiplied by alpha, so a picture drawn scaled (any window but the art's size) or turned
// is as smooth as the software renderer draws it.
#pragma once

#include <SDL_blendmode.h>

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
  // The blend mode for a picture drawn with `blend`; `solid`: it covers what is under it.
  SDL_BlendMode pictureBlend(Blend blend, bool solid) const;

  std::vector<SDL_Vertex> scratch_;
  SDL_BlendMode over_, add_;  // for premultiplied pixels
};

}  // namespace stage
