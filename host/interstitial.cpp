// Interstitial: the close button wakes after a second; after five the advert goes by itself.
#include "host/interstitial.h"

#include "host/host_tables.h"
#include "host/modal_card.h"

namespace tutu::host {

Interstitial::Interstitial(bool enabled, double loadSeconds, PauseHold& pause)
    : enabled_(enabled), loadSeconds_(loadSeconds), pause_(pause) {}

// Gives back the hold of an advert destroyed on screen; otherwise the shared count would keep the
// game paused.
Interstitial::~Interstitial() {
  if (shown()) pause_.release();
}

void Interstitial::request() {
  if (!enabled_ || loading_ || shown()) return;
  loading_ = loadSeconds_;
}

// Counts the load down, then the time on screen. Even a load time of zero shows the advert only at
// the next update, not inside request().
void Interstitial::update(double dt) {
  if (shown()) {
    *shownFor_ += dt;
    // The tiny tolerance absorbs rounding in the summed frame times, so a total a hair under five
    // seconds closes now rather than a frame later.
    if (*shownFor_ >= kTimings.interstitialAutoClose - 1e-9) close();
    return;
  }
  if (!loading_) return;
  *loading_ -= dt;
  if (*loading_ > 1e-9) return;
  loading_.reset();
  shownFor_ = 0.0;
  closePressed_ = false;
  // Taken once per showing; close() or the destructor gives it back, and both check shown() first
  // so the count stays balanced.
  pause_.acquire();
}

bool Interstitial::closable() const { return shown() && *shownFor_ >= kTimings.interstitialCloseAfter - 1e-9; }

void Interstitial::close() {
  if (!shown()) return;
  shownFor_.reset();
  closePressed_ = false;
  pause_.release();
}

void Interstitial::draw(stage::Renderer& r) {
  if (!shown()) return;
  const stage::Size frame{static_cast<float>(r.pixelWidth()), static_cast<float>(r.pixelHeight())};
  const ModalCard m = ModalCard::forFrame(frame);
  m.drawBase(r, frame, closable());
  drawLines(r, lines(frame), texts_);
}

std::vector<OverlayLine> Interstitial::lines(stage::Size frame) const {
  if (!shown()) return {};
  const ModalCard m = ModalCard::forFrame(frame);
  const stage::Vec2 c = m.card.centre();
  return {
      {stage::tr(texts::interstitialTitle), {c.x, c.y - m.card.h * 0.12f}, m.card.h * 0.14f, colors::cardText, m.card},
      {stage::tr(texts::interstitialLine), {c.x, c.y + m.card.h * 0.1f}, m.card.h * 0.06f, colors::cardText, m.card}};
}

bool Interstitial::touchBegan(stage::Vec2 pixel, stage::Size frame) {
  if (!shown()) return false;
  // The whole window is the advert's; only the close button does anything.
  closePressed_ = closable() && ModalCard::forFrame(frame).close.contains(pixel);
  return true;
}

// Closes only when the touch both began and ended on the button. A press begun before the button
// woke does not count, even if lifted afterwards.
void Interstitial::touchEnded(stage::Vec2 pixel, stage::Size frame) {
  const bool wasPressed = closePressed_;
  closePressed_ = false;
  if (wasPressed && shown() && ModalCard::forFrame(frame).close.contains(pixel)) close();
}

}  // namespace tutu::host
