// The shape every full-screen host overlay shares: a soft veil over the game, a rounded card
// in the middle and a close button at the card's top right.
#pragma once

#include "host/overlay_paint.h"
#include "stage/base/geometry.h"
#include "stage/render/renderer.h"

namespace tutu::host {

struct ModalCard {
  PixelRect card;
  PixelRect close;

  static ModalCard forFrame(stage::Size frame);
  // A button across the card's lower part: `index` of `count`, left to right.
  PixelRect button(int index, int count) const;
  // Veil and card; the close button drawn active or waiting.
  void drawBase(stage::Renderer& r, stage::Size frame, bool closeActive) const;
};

}  // namespace tutu::host
