// The renderer on SDL: a window, or a software surface for headless runs and tests.
// On a video card every call is drawn as it comes. In software, where SDL's pixel loops are
// the whole cost of a frame, the calls are kept and compared with the last frame's at its end:
// only the parts that changed are drawn again, over the pixels the last frame left; pictures
// are copied pixel for pixel, scaled beforehand to the size they are drawn at.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "stage/render/frame_record.h"
#include "stage/render/renderer.h"
#include "stage/render/scaled_copies.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Vertex;

namespace stage {

class SurfaceTexture;
struct QuadRect;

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
  void warm(const Texture& texture, bool atOwnSize) override;
  void prepare(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
               int indexCount) override;
  bool readPixels(Image& out) override;
  void endFrame() override;

  // Draws the whole frame again at the next end of frame, whatever changed (benches compare
  // whole frames; pixels drawn behind the renderer's back are painted over).
  void redrawAll() { redrawAll_ = true; }
  // Keeps its pixels between frames and draws only what changed (software renderers).
  bool keepsFrames() const { return keepsFrames_; }
  // Pixels the last frame drew again: the whole frame, or the parts that changed.
  long long lastDrawnPixels() const { return lastDrawnPixels_; }
  // The last frame's calls drawn whole from a clear frame (over the kept pixels, which are
  // then put back): what the kept pixels must equal. A check for tests and benches; false when it cannot be made.
  // Call it before the pictures drawn are let go.
  bool redrawLastFrameWhole(Image& out);

  SDL_Renderer* sdl() const { return renderer_; }
  // Tells textures made for a renderer apart from those of an earlier one at the same address.
  std::uint64_t serial() const { return serial_; }
  // False once the renderer with that serial is gone (its textures went with it).
  static bool isAlive(std::uint64_t serial);

 private:
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target);
  void updateSize() const;
  void drawNow(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
               Blend blend);
  void record(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
              Blend blend);
  bool recordAsCopy(DrawCall& call, SurfaceTexture& picture, const QuadRect& r);
  void recordFill(DrawCall& call, const QuadRect& r);
  bool copyPlace(const SurfaceTexture& picture, const QuadRect& r, PixelRect& source, PixelRect& target) const;
  static bool needsScaledCopy(const QuadRect& r, const PixelRect& source, const PixelRect& target);
  static ScaledCopies::Size scaledSize(const QuadRect& r, const PixelRect& target);
  void paintBackground(const PixelRect* part);
  void run(const FrameRecord& frame, const DrawCall& call);
  // Pictures turned or slanted, by our own rasteriser onto the pixels SDL draws into.
  void drawMapped(const FrameRecord& frame, const DrawCall& call);
  bool fillOurselves(const DrawCall& call);
  // Where on those pixels SDL draws now: its viewport, cut to its clip; false when nowhere.
  bool drawableArea(SDL_Rect& viewport, SDL_Rect& within) const;
  // Those pixels: our surface, or a window's for its software renderer; null on a video card.
  SDL_Surface* drawnPixels() const;
  void drawKept();

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;  // owned, software only
  std::uint64_t serial_ = 0;
  mutable int width_ = 0;
  mutable int height_ = 0;
  mutable FrameRect frame_;
  int aspectW_ = 0, aspectH_ = 0;
  int drawBlend_ = -1;  // the SDL blend mode last set for untextured triangles
  std::vector<SDL_Vertex> scratch_;

  // Software only: this frame's calls, the last frame's, and what is already on the pixels.
  bool keepsFrames_ = false;
  FrameRecord current_, previous_;
  bool havePrevious_ = false;
  bool redrawAll_ = false;
  std::size_t drawnUpTo_ = 0;  // calls of this frame already drawn (a read-back drew them whole)
  bool drawnWhole_ = false;    // this frame is being drawn whole: a read-back came mid-frame
  bool inFrame_ = false;
  int lastOutputW_ = -1, lastOutputH_ = -1;
  mutable int outputW_ = 0, outputH_ = 0;
  long long lastDrawnPixels_ = 0;
  ScaledCopies copies_;
};

}  // namespace stage
