// The renderer on SDL: a window, or a software surface for headless runs and tests.
// Everything is drawn with SDL_RenderGeometry.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "stage/render/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Vertex;

namespace stage {

class SdlRenderer : public Renderer {
 public:
  // Draws into an RGBA surface of w x h pixels; needs no display.
  static std::unique_ptr<SdlRenderer> createSoftware(int w, int h);
  // Null when SDL cannot make a renderer for the window.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // The frame keeps this shape inside the output, centred, with black bars beside or above
  // it (a window of any shape, a full screen); 0 x 0: the frame is the whole output.
  void keepAspect(int w, int h);
  // Where the frame sits in the output, in output pixels.
  struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  FrameRect frameRect() const;

  // Asked of SDL each time: a window may have been resized since the last frame.
  int pixelWidth() const override;
  int pixelHeight() const override;
  void beginFrame(Color clear) override;
  void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount, Blend blend) override;
  void warm(const Texture& texture) override;
  bool readPixels(Image& out) override;
  void endFrame() override;

  SDL_Renderer* sdl() const { return renderer_; }
  // Tells textures made for a renderer apart from those of an earlier one at the same address.
  std::uint64_t serial() const { return serial_; }
  // False once the renderer with that serial is gone (its textures went with it).
  static bool isAlive(std::uint64_t serial);

 private:
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target);
  void updateSize() const;

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;  // owned, software only
  std::uint64_t serial_ = 0;
  mutable int width_ = 0;
  mutable int height_ = 0;
  mutable FrameRect frame_;
  int aspectW_ = 0, aspectH_ = 0;
  int drawBlend_ = -1;  // the SDL blend mode last set for untextured triangles
  std::vector<SDL_Vertex> scratch_;
};

}  // namespace stage
