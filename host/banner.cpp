// Banner: the answer carries the height the game squeezes its scenes by.
#include "host/banner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/host_reply.h"
#include "host/host_tables.h"
#include "protocol/message_names.h"
#include "stage/director/director.h"

namespace tutu::host {

Banner::Banner(int configuredHeight, double loadDelay) : configuredHeight_(configuredHeight), loadDelay_(loadDelay) {}

void Banner::request() {
  // A request while one loads is the same banner; "never answer" never starts loading.
  if (configuredHeight_ == 0 || loading_) return;
  loading_ = loadDelay_;
}

void Banner::update(double dt) {
  if (!loading_) return;
  *loading_ -= dt;
  if (*loading_ > 1e-9) return;
  loading_.reset();
  height_ = heightFor(stage::director().view().frameSize());
  postHostReply(messages::returnFromBanner, {{messages::bundleid, std::to_string(*height_)}});
}

void Banner::frameResized() {
  if (configuredHeight_ != -1 || !height_) return;
  const int now = heightFor(stage::director().view().frameSize());
  if (now == *height_) return;
  height_ = now;
  postHostReply(messages::returnFromBanner, {{messages::bundleid, std::to_string(now)}});
}

int Banner::heightFor(stage::Size frame) const {
  if (configuredHeight_ == kNoStrip) return 0;
  if (configuredHeight_ > 0) return configuredHeight_;
  return static_cast<int>(std::lround(frame.height / 10));
}

PixelRect Banner::strip(stage::Size frame) const { return {0, 0, frame.width, static_cast<float>(height())}; }

void Banner::draw(stage::Renderer& r) {
  if (!shown()) return;
  const stage::Size frame{static_cast<float>(r.pixelWidth()), static_cast<float>(r.pixelHeight())};
  const PixelRect band = strip(frame);
  fillRect(r, band, colors::bannerStrip);
  const OverlayLine word = badgeLine(frame);
  fillRoundedRect(r, word.room, word.room.h * 0.3f, colors::bannerBadge);
  label_.draw(r, word.text, word.centre, word.height, word.color);
}

OverlayLine Banner::badgeLine(stage::Size frame) {
  // A small rounded "Ad" badge at the left, as real banners carry; most languages' word for
  // it is longer than "Ad" and widens it.
  const PixelRect band = strip(frame);
  const float badgeHeight = band.h * 0.6f, textHeight = badgeHeight * 0.6f;
  const std::string word = stage::tr(texts::bannerAd);
  const float width = std::max(badgeHeight * 1.6f, label_.measure(word, textHeight) + badgeHeight * 0.6f);
  const PixelRect badge{band.h * 0.3f, (band.h - badgeHeight) / 2, width, badgeHeight};
  return {word, badge.centre(), textHeight, colors::bannerText, badge};
}

bool Banner::touchBegan(stage::Vec2 pixel, stage::Size frame) {
  // Taps on the banner belong to the advert, never to the game under it.
  return shown() && strip(frame).contains(pixel);
}

}  // namespace tutu::host
