// The renderers on SDL, and what they share: the SDL renderer, the frame's place in its output
// (letterboxed to a shape), clearing, reading back, and a texture store of their own.
// Two kinds: a GPU renderer draws every call as it comes (SDL's accelerated renderer); a
// kept-frame renderer, for software, where SDL's pixel loops are the whole cost of a frame,
// keeps its pixels and draws again only what changed (see kept_frame_renderer.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "stage/render/renderer.h"
#include "stage/render/texture_store.h"
#include "stage/render/window_choice.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace stage {

class SdlRenderer : public Renderer {
 public:
  // Draws into an RGBA surface of w x h pixels, keeping frames; needs no display.
  static std::unique_ptr<SdlRenderer> createSoftware(int w, int h);
  // Null when SDL cannot make a renderer for the window. A software renderer keeps frames and
  // draws into the window's own surface. `choice`, when given, is told what was chosen and why.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, WindowRenderer kind = WindowRenderer::Auto,
                                                      std::string* choice = nullptr);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // The frame keeps this shape inside the output, centred, with black bars beside or above
  // it (a window of any shape, a full screen); 0 x 0: the frame is the whole output.
  void keepAspect(int w, int h);
  // Where the frame sits in the output, in output pixels; asked of SDL each time (a window
  // may have been resized since the last frame).
  struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  FrameRect frameRect() const;

  int pixelWidth() const override { return frameRect().w; }
  int pixelHeight() const override { return frameRect().h; }
  bool readPixels(Image& out) override;

  // Keeps its pixels between frames and draws only what changed.
  virtual bool keepsFrames() const { return false; }
  // Draws the whole frame again at the next end of frame, whatever changed (benches compare
  // whole frames; pixels drawn behind the renderer's back are painted over).
  virtual void redrawAll() {}
  // Pixels the last frame drew again: the whole frame, or the parts that changed.
  virtual long long lastDrawnPixels() const { return static_cast<long long>(drawn_.w) * drawn_.h; }
  // The last frame's calls drawn whole from a clear frame: what the kept pixels must equal.
  // A check for tests and benches; false when it cannot be made (or the renderer keeps no
  // frames). Call it before the pictures drawn are let go.
  virtual bool redrawLastFrameWhole(Image& /*out*/) { return false; }

  // The picture is in this renderer's memory: its next draw uploads nothing.
  bool holdsTextureOf(const Texture& picture) const;
  // The same for a picture known by its id (see SurfaceTexture::id), which may be gone.
  bool holdsTextureOf(std::uint64_t pictureId) const { return textures_.holds(pictureId); }
  SDL_Renderer* sdl() const { return renderer_; }

 protected:
  // Takes both; `target` (our own surface) may be null.
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, TextureStore::Upload upload);
  // Every picture is a SurfaceTexture (see Texture).
  static const SurfaceTexture& pictureOf(const Texture& texture);
  // Fixes the frame's place for the frame about to be drawn.
  void placeFrame() { drawn_ = frameRect(); }
  // The output's size in pixels.
  void outputSize(int& w, int& h) const;
  // The black bars, then the clear colour over the frame, drawing left to the frame after.
  void clearFrame(Color clear);
  // Sets SDL's blend mode for fills, when it differs from the last one set.
  void useDrawBlend(int sdlBlend);

  SDL_Renderer* renderer_;
  SDL_Surface* target_;  // owned; null for a window
  FrameRect drawn_;      // where this frame (or the last) is drawn
  TextureStore textures_;

 private:
  int aspectW_ = 0, aspectH_ = 0;
  int drawBlend_ = -1;  // the SDL blend mode last set for fills
};

}  // namespace stage
