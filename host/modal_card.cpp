// Sizes of the modal card, in proportion to the window so it reads on any size.
#include "host/modal_card.h"

#include <algorithm>

#include "host/host_tables.h"

namespace tutu::host {

// In a 1000 by 600 frame the card is 700 by 420 at (150, 90), and the close button is 72 wide at
// (760, 108).
ModalCard ModalCard::forFrame(stage::Size frame) {
  ModalCard m;
  m.card = {frame.width * 0.15f, frame.height * 0.15f, frame.width * 0.7f, frame.height * 0.7f};
  // Big enough for a small finger.
  const float side = std::max(44.0f, std::min(frame.width, frame.height) * 0.12f);
  const float inset = side * 0.25f;
  m.close = {m.card.x + m.card.w - side - inset, m.card.y + inset, side, side};
  return m;
}

// The buttons and count + 1 equal gaps fill the card's width: on a card 700 wide, two buttons get
// gaps of 42 and widths of 287. The count must be at least 1, since it divides.
PixelRect ModalCard::button(int index, int count) const {
  const float gap = card.w * 0.06f;
  const float width = (card.w - gap * static_cast<float>(count + 1)) / static_cast<float>(count);
  const float height = card.h * 0.2f;
  return {card.x + gap + static_cast<float>(index) * (width + gap), card.y + card.h - height - gap, width, height};
}

// Painted back to front. Half the square's side as radius makes the close button round.
void ModalCard::drawBase(stage::Renderer& r, stage::Size frame, bool closeActive) const {
  fillRect(r, {0, 0, frame.width, frame.height}, colors::veil);
  fillRoundedRect(r, card, card.h * 0.08f, colors::card);
  fillRoundedRect(r, close, close.w / 2, closeActive ? colors::closeActive : colors::closeWaiting);
  const float pad = close.w * 0.3f;
  drawCross(r, {close.x + pad, close.y + pad, close.w - 2 * pad, close.h - 2 * pad}, close.w * 0.12f,
            colors::closeCross);
}

}  // namespace tutu::host
