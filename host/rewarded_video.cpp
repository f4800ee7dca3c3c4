// Rewarded video: ask (or not), count down, reply "watched".
#include "host/rewarded_video.h"

#include <algorithm>
#include <cmath>

#include "host/host_reply.h"
#include "host/host_tables.h"
#include "host/modal_card.h"
#include "protocol/message_names.h"

namespace tutu::host {

RewardedVideo::RewardedVideo(HostOptions::Video mode, PauseHold& pause) : mode_(mode), pause_(pause) {}

// A video still showing gives its hold back here, or the pause would outlast it. pause_ is a
// reference, so the PauseHold must outlive this object.
RewardedVideo::~RewardedVideo() {
  if (shown()) pause_.release();
}

// Setting code_ is what makes the video shown. Each accepted request takes one hold, which close()
// or the destructor gives back; a refused one changes nothing.
bool RewardedVideo::request(std::string code) {
  if (shown() || mode_ == HostOptions::Video::Skip) return false;
  code_ = std::move(code);
  pressed_ = Button::None;
  // In Watch mode the countdown starts at once. Otherwise playedFor_ stays empty, which is the
  // asking state, until watch() sets it to zero.
  if (mode_ == HostOptions::Video::Watch) playedFor_ = 0.0;
  pause_.acquire();
  return true;
}

void RewardedVideo::watch() {
  if (asking()) playedFor_ = 0.0;
}

void RewardedVideo::update(double dt) {
  if (!shown() || !playedFor_) return;
  *playedFor_ += dt;
  // Added-up frame steps can land a hair under the full length; the margin keeps that from costing
  // one more frame.
  if (*playedFor_ >= kTimings.videoSeconds - 1e-9) finish();
}

void RewardedVideo::finish() {
  // The reply reads code_, so it has to go out before close() empties it.
  postHostReply(messages::returnFromUnity, {{messages::bundleid, *code_}});
  close();
}

// Ends the video without a reply, for an early close or a decline as well as after finish(). The
// check on shown() makes a second call harmless, so the hold is released once.
void RewardedVideo::close() {
  if (!shown()) return;
  code_.reset();
  playedFor_.reset();
  pressed_ = Button::None;
  pause_.release();
}

// Watch and Decline count only while asking, since the countdown does not draw them; the close
// cross works in both states.
RewardedVideo::Button RewardedVideo::buttonAt(stage::Vec2 pixel, stage::Size frame) const {
  const ModalCard m = ModalCard::forFrame(frame);
  if (m.close.contains(pixel)) return Button::Close;
  if (asking() && m.button(0, 2).contains(pixel)) return Button::Watch;
  if (asking() && m.button(1, 2).contains(pixel)) return Button::Decline;
  return Button::None;
}

bool RewardedVideo::touchBegan(stage::Vec2 pixel, stage::Size frame) {
  if (!shown()) return false;
  pressed_ = buttonAt(pixel, frame);
  // True even when the touch misses every button, as long as the video is shown.
  return true;
}

void RewardedVideo::touchEnded(stage::Vec2 pixel, stage::Size frame) {
  const Button pressed = pressed_;
  pressed_ = Button::None;
  // A press counts only if it ends on the button it began on; sliding off cancels it.
  if (!shown() || pressed == Button::None || buttonAt(pixel, frame) != pressed) return;
  if (pressed == Button::Watch) return watch();
  close();
}

std::vector<OverlayLine> RewardedVideo::lines(stage::Size frame) const {
  if (!shown()) return {};
  const ModalCard m = ModalCard::forFrame(frame);
  const stage::Vec2 c = m.card.centre();
  if (asking()) {
    const PixelRect watchButton = m.button(0, 2), closeButton = m.button(1, 2);
    return {
        {stage::tr(texts::videoQuestion), {c.x, c.y - m.card.h * 0.15f}, m.card.h * 0.09f, colors::cardText, m.card},
        {stage::tr(texts::videoWatch), watchButton.centre(), watchButton.h * 0.45f, colors::closeCross, watchButton},
        {stage::tr(texts::videoClose), closeButton.centre(), closeButton.h * 0.45f, colors::closeCross, closeButton}};
  }
  const double left = std::max(0.0, kTimings.videoSeconds - *playedFor_);
  // Rounded up, so 4.2 seconds left reads 5 and the count shows 1 until the very end. Taking off
  // 1e-9 keeps a rounding error just above 4 from reading 5.
  return {{stage::tr(texts::videoTitle), {c.x, c.y - m.card.h * 0.25f}, m.card.h * 0.09f, colors::cardText, m.card},
          {std::to_string(static_cast<int>(std::ceil(left - 1e-9))), c, m.card.h * 0.25f, colors::cardText, m.card}};
}

void RewardedVideo::draw(stage::Renderer& r) {
  if (!shown()) return;
  const stage::Size frame{static_cast<float>(r.pixelWidth()), static_cast<float>(r.pixelHeight())};
  const ModalCard m = ModalCard::forFrame(frame);
  m.drawBase(r, frame, true);
  if (asking()) {
    const PixelRect watchButton = m.button(0, 2), closeButton = m.button(1, 2);
    fillRoundedRect(r, watchButton, watchButton.h * 0.3f, colors::watchButton);
    fillRoundedRect(r, closeButton, closeButton.h * 0.3f, colors::closeButton);
  } else {
    const PixelRect track{m.card.x + m.card.w * 0.1f, m.card.y + m.card.h * 0.78f, m.card.w * 0.8f, m.card.h * 0.06f};
    fillRoundedRect(r, track, track.h / 2, colors::progressTrack);
    const float done = static_cast<float>(std::clamp(*playedFor_ / kTimings.videoSeconds, 0.0, 1.0));
    fillRoundedRect(r, {track.x, track.y, track.w * done, track.h}, track.h / 2, colors::progressFill);
  }
  // Drawn last so the words lie over the buttons; lines() gives at most three, one for each of
  // texts_.
  drawLines(r, lines(frame), texts_);
}

}  // namespace tutu::host
