// The renderer in software, where SDL's pixel loops are the whole cost of a frame: the calls
// are kept and compared with the last frame's at its end, and only the parts that changed are
// drawn again, over the pixels the last frame left. Pictures are copied pixel for pixel,
// scaled beforehand to the size they are drawn at; turned ones go through our own rasteriser,
// and are kept while they do not move. Pictures are blended by our own compositing (see
// compositing.h), straight onto the pixels SDL draws into. While a fade's veil changes over a
// frame that does not, the pixels under the veil are kept apart and only darkened again.
#pragma once

#include <SDL_rect.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "stage/render/frame_record.h"
#include "stage/render/scaled_copies.h"
#include "stage/render/sdl_renderer.h"
#include "stage/render/turned_copies.h"

struct SDL_Vertex;

namespace stage {

struct QuadRect;

class KeptFrameRenderer : public SdlRenderer {
 public:
  // Takes both; `target` is the surface drawn into, or null for a window's software renderer,
  // which draws into the window's own surface.
  KeptFrameRenderer(SDL_Renderer* renderer, SDL_Surface* target);
  ~KeptFrameRenderer() override;

  void beginFrame(Color clear) override;
  void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount, Blend blend) override;
  void drawVeil(std::uint8_t alpha) override;
  void warm(const Texture& texture, bool atOwnSize) override;
  void prepare(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
               int indexCount) override;
  bool readPixels(Image& out) override;
  void endFrame() override;

  bool keepsFrames() const override { return true; }
  void redrawAll() override { redrawAll_ = true; }
  long long lastDrawnPixels() const override { return lastDrawnPixels_; }
  bool redrawLastFrameWhole(Image& out) override;

 private:
  void recordPicture(DrawKey key, const SurfaceTexture& picture, const Vertex* quad);
  bool recordAsCopy(DrawKey key, const SurfaceTexture& picture, const QuadRect& r);
  void recordFill(DrawKey key, const QuadRect& r);
  // Textured triangles that are not a picture's quad: SDL's would stray past its edges.
  void reportShape(const SurfaceTexture& picture);
  // Pixels in a layout our loops do not write: every picture they draw would be left out
  // without a word (the browser's canvas once gave such a surface).
  void reportLayoutOnce();
  void paintPart(const PixelRect& part);
  void run(const FrameRecord& frame, const DrawCall& call);
  // Pictures turned or slanted, by our own rasteriser onto the pixels SDL draws into.
  void drawMapped(const FrameRecord& frame, const DrawCall& call);
  void drawCopy(const DrawCall& call);
  bool fillOurselves(const DrawCall& call);
  // Where a rectangle of the frame lands on the pixels SDL draws into, cut to what may be
  // drawn now; false when nowhere.
  bool placeOnPixels(const SDL_Surface& pixels, const PixelRect& inFrame, SDL_Rect& placed, SDL_Rect& drawn) const;
  // Where on those pixels SDL draws now: its viewport, cut to its clip; false when nowhere.
  bool drawableArea(SDL_Rect& viewport, SDL_Rect& within) const;
  // Those pixels: our surface, or the window's.
  SDL_Surface* drawnPixels() const;
  void drawKept();
  // Calls of this frame drawn again over the parts that changed, or over the whole frame.
  void redraw(const Damage& damage, FrameRecord::Calls calls);
  // A part drawn again is to be shown.
  void shown(const PixelRect& part);
  // Fades (kept_frame_veil.cpp). This frame's calls under its veil are drawn where they changed,
  // kept, and darkened by the veil; returns whether the frame was drawn whole. `afresh`: the
  // pixels hold nothing to build on.
  bool drawVeiled(bool afresh);
  // The frame after a fade, from the pixels under its last veil: drawn whole.
  void drawAfterVeil();
  bool canKeepUnderVeil() const;
  // The frame's pixels within `part` (frame pixels) into the kept picture under the veil, or
  // back; and that picture darkened by the veil, with the calls over the veil, over `part`.
  void keepUnderVeil(const PixelRect& part);
  void putBackUnderVeil(const PixelRect& part);
  void showVeiled(const PixelRect& part);
  void dropUnderVeil();
  // Shows the frame: all of it, or the parts in `changed_`.
  void present(bool whole);

  // This frame's calls, the last frame's, and what is already on the pixels.
  FrameRecord current_, previous_;
  bool havePrevious_ = false;
  bool redrawAll_ = false;
  std::size_t drawnUpTo_ = 0;  // calls of this frame already drawn (a read-back drew them whole)
  bool drawnWhole_ = false;    // this frame is being drawn whole: a read-back came mid-frame
  bool inFrame_ = false;
  bool reportedShape_ = false;
  bool reportedLayout_ = false;
  int outputW_ = 0, outputH_ = 0, lastOutputW_ = -1, lastOutputH_ = -1;
  long long lastDrawnPixels_ = 0;
  ScaledCopies copies_;
  TurnedCopies turned_;
  std::vector<SDL_Vertex> scratch_;
  std::vector<SDL_Rect> changed_;  // this frame's parts drawn again, in output pixels
  // This frame's veil and the last frame's (calls, or kNoVeil), and the last frame's pixels
  // under its veil: frame-sized while a fade runs, none otherwise.
  static constexpr std::size_t kNoVeil = static_cast<std::size_t>(-1);
  std::size_t veil_ = kNoVeil, previousVeil_ = kNoVeil;
  std::unique_ptr<std::uint32_t[]> underVeil_;
};

}  // namespace stage
