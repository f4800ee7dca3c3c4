// The desktop host: what the phone's host app does, answering the game only through the
// bridge and drawing its adverts, video and toasts over the game's picture.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/banner.h"
#include "host/gallery_saver.h"
#include "host/host_options.h"
#include "host/interstitial.h"
#include "host/parental_gate.h"
#include "host/pause_hold.h"
#include "host/photo_saver.h"
#include "host/promo_feed.h"
#include "host/rewarded_video.h"
#include "host/store_links.h"
#include "host/toasts.h"
#include "stage/base/geometry.h"
#include "stage/render/renderer.h"

namespace tutu::host {

// What tests replace: how a browser starts, what time it is, how the gallery writes. Empty:
// the real ones.
struct HostHooks {
  Spawner spawn;
  GallerySaver::Clock clock;
  GalleryIo gallery;
  ParentalGate::Picker pick;
};

class DesktopHost {
 public:
  explicit DesktopHost(HostOptions options, HostHooks hooks = {});
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Becomes the bridge's host sink, the opener of links and the director's overlay.
  void attach();
  // Host time: real seconds in a window, 1/30 s a frame headless; runs while the game is paused.
  void update(double dt);
  // The window's frame changed size (the director's view already has the new one).
  void frameResized() { banner_.frameResized(); }
  // Overlays in frame pixels, after the game's picture.
  void draw(stage::Renderer& r);
  // phase 0 began, 1 moved, 2 ended (or cancelled). True when an overlay took the touch:
  // the game must not see it.
  bool touch(int phase, stage::Vec2 framePixel);
  // The back key, pressed or released. While an overlay covers the game it takes the key (the
  // gate closes, as by its way back), press and release alike: true when the game must not
  // hear it.
  bool backKey(bool pressed);

  // An overlay came or went, for the trace, so a test can see and drive what covers the game.
  struct OverlayEvent {
    std::string overlay;  // "banner", "interstitial", "video", "gate", "toast"
    bool shown = false;
    std::vector<std::pair<std::string, std::string>> details;  // the gate's question, a toast's text, ...
    std::vector<stage::Vec2> taps;  // design points that pass it: the gate's right keys in order
  };
  using OverlayObserver = std::function<void(const OverlayEvent&)>;
  void setOverlayObserver(OverlayObserver observer) { overlayObserver_ = std::move(observer); }
  // Where a saved photo goes instead of the pictures folder (the browser's download or share).
  void setPhotoSaver(PhotoSaver saver) { photoSaver_ = std::move(saver); }

  bool bannerShown() const { return banner_.shown(); }
  int bannerHeight() const { return banner_.height(); }
  bool interstitialShown() const { return interstitial_.shown(); }
  bool videoShown() const { return video_.shown(); }
  bool family() const { return family_; }
  const ParentalGate& gate() const { return gate_; }
  ParentalGate& gate() { return gate_; }
  const std::vector<std::string>& toasts() const { return toasts_.history(); }
  std::vector<std::string> savedPictures() const { return gallery_.pictures(); }
  const std::vector<std::string>& links() const { return links_.links(); }

 private:
  void receive(const std::string& envelope);
  void savePhoto();
  void openLink(const std::string& link);
  void openLinkNow(const std::string& link);
  // The request names which video; the reply carries its code.
  void requestVideo(std::string_view code);
  // Front-most first: the order touches are offered in, the reverse of drawing.
  std::vector<HostOverlay*> overlaysFrontFirst();
  bool coversGame() const { return gate_.shown() || video_.shown() || interstitial_.shown(); }
  // Compares what shows with what showed when last looked and tells the observer. An
  // overlay that has just come over the game takes the game's touches away: a finger that
  // was down under it would otherwise go on playing the covered scene.
  void noticeOverlays();
  OverlayEvent gateShown() const;

  HostOptions options_;
  bool family_;
  PauseHold pause_;
  ParentalGate gate_;
  Banner banner_;
  Interstitial interstitial_;
  RewardedVideo video_;
  GallerySaver gallery_;
  StoreLinks links_;
  PromoFeed promo_;
  Toasts toasts_;
  HostOverlay* touchOwner_ = nullptr;
  bool backTaken_ = false;
  bool covered_ = false;
  OverlayObserver overlayObserver_;
  PhotoSaver photoSaver_;
  // A photo saver that answers late finds the host gone once this is.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  struct Seen {
    bool banner = false, interstitial = false, video = false, gate = false;
    std::string gateQuestion;
    std::size_t toasts = 0;
  } seen_;
  bool attached_ = false;
};

}  // namespace tutu::host
