// Wiring the host's pieces to the bridge's messages, the frame and the finger.
#include "host/desktop_host.h"

#include <string_view>

#include "host/host_reply.h"
#include "host/host_tables.h"
#include "host/pictures_folder.h"
#include "protocol/message_names.h"
#include "stage/base/diagnostics.h"
#include "stage/bridge/bridge.h"
#include "stage/director/director.h"
#include "stage/resource/files.h"

namespace tutu::host {

namespace {

// Routes decoded bridge messages, link requests, frame time, touches and the back key to the
// pieces drawn over the game. attach() installs three callbacks that hold `this`, and the
// destructor takes them out again. In family mode rewarded videos and links go to the gate first,
// and the callback given to it grants the reward or opens the link. noticeOverlays() compares what
// shows now with what showed before, so it follows steps that may open or close an overlay.
constexpr const char* kInterstitialRequests[] = {messages::loadAdMobInterstitial, messages::requestAdMobInterstitial};

}  // namespace

// Members are built in the order the header declares them: options_ comes first because the rest
// read it after the parameter was moved from, and pause_ precedes the pieces that receive it. An
// unset mode counts as Phone here. The family banner uses kNoStrip rather than 0, so a banner
// request is still answered, with height 0.
DesktopHost::DesktopHost(HostOptions options, HostHooks hooks)
    : options_(std::move(options)),
      family_(options_.mode.value_or(HostMode::Phone) == HostMode::Family),
      gate_(pause_, hooks.pick          ? std::move(hooks.pick)
                    : options_.gateSeed ? ParentalGate::seededPicker(*options_.gateSeed)
                                        : ParentalGate::Picker{}),
      banner_(family_ ? Banner::kNoStrip : options_.bannerHeight, options_.bannerDelay),
      interstitial_(options_.interstitials && !family_, options_.interstitialLoad, pause_),
      video_(options_.video, pause_),
      gallery_(resolvePicturesFolder(options_.picturesFolder), std::move(hooks.clock), std::move(hooks.gallery)),
      links_(options_.openLinks, std::move(hooks.spawn)),
      promo_(options_.promoFolder, options_.promoUrl) {}

DesktopHost::~DesktopHost() {
  // A host that was never attached must not clear callbacks that another one installed.
  if (!attached_) return;
  stage::bridge().setHostSink(nullptr);
  stage::files().setUrlOpener(nullptr);
  stage::director().setOverlay(nullptr);
}

void DesktopHost::attach() {
  stage::bridge().setHostSink([this](const std::string& envelope) { receive(envelope); });
  stage::files().setUrlOpener([this](const std::string& link) { openLink(link); });
  stage::director().setOverlay([this](stage::Renderer& r) { draw(r); });
  promo_.attach();
  attached_ = true;
}

// An envelope that does not decode, or a name that matches nothing below, is dropped without a
// reply.
void DesktopHost::receive(const std::string& envelope) {
  const auto message = stage::Bridge::decode(envelope);
  if (!message) return;
  const std::string& name = message->first;
  if (name == messages::loadAdMobBanner) return banner_.request();
  if (name == messages::showAd) return banner_.show();
  if (name == messages::hideAd) return banner_.hide();
  if (name == messages::savePhoto) return savePhoto();
  for (std::string_view request : kInterstitialRequests)
    if (name == request) return interstitial_.request();
  for (const RewardedVideoKind& kind : kRewardedVideos)
    if (name == kind.request) return requestVideo(kind.code);
}

void DesktopHost::requestVideo(std::string_view code) {
  if (family_) {
    // A grown-up who passes the gate grants the reward exactly as a watched video would.
    gate_.ask(GateFor::Unlock, [code = std::string(code)] {
      postHostReply(messages::returnFromUnity, {{messages::bundleid, code}});
    });
    // Looks at once instead of waiting for the next update, so a finger already down loses its
    // touch as soon as the gate covers the game.
    noticeOverlays();
    return;
  }
  if (!video_.request(std::string(code)) && options_.video == HostOptions::Video::Skip)
    toasts_.show(stage::tr(texts::videoSkipped));
}

void DesktopHost::savePhoto() {
  const std::string captured = stage::files().writablePath() + kCapturedPicture;
  // The saver may answer after this host is destroyed, so `this` is used only once the weak
  // pointer shows that alive_ still exists.
  PhotoSaved done = [this, alive = std::weak_ptr<int>(alive_)](PhotoOutcome outcome, const std::string& why) {
    if (alive.expired()) return;
    toasts_.show(stage::tr(photoToast(outcome)));
    // The parent reads the toast; whoever runs the game (and the trace) reads why.
    if (outcome == PhotoOutcome::Failed) stage::reportError("gallery: the photo was not saved: " + why);
  };
  // `done` is moved only on this returning path, so the gallery path below can still call it.
  if (photoSaver_) return photoSaver_(captured, std::move(done));
  std::string why;
  const bool saved = gallery_.save(captured, &why).has_value();
  done(saved ? PhotoOutcome::Saved : PhotoOutcome::Failed, why);
}

void DesktopHost::openLink(const std::string& link) {
  if (family_) {
    gate_.ask(GateFor::Store, [this, link] { openLinkNow(link); });
    noticeOverlays();
    return;
  }
  openLinkNow(link);
}

void DesktopHost::openLinkNow(const std::string& link) {
  switch (links_.open(link)) {
    case StoreLinks::Outcome::Shown:
      return toasts_.show(stage::tr(texts::linkShown));
    case StoreLinks::Outcome::Opened:
      return toasts_.show(stage::tr(texts::linkOpened));
    case StoreLinks::Outcome::Refused:
    case StoreLinks::Outcome::NotStarted:
      return toasts_.show(stage::tr(texts::linkRefused));
  }
}

void DesktopHost::update(double dt) {
  banner_.update(dt);
  interstitial_.update(dt);
  video_.update(dt);
  toasts_.update(dt);
  promo_.update();
  pause_.keep();
  // Comes last so that overlays changed by this tick are reported in the same tick.
  noticeOverlays();
}

bool DesktopHost::backKey(bool pressed) {
  if (pressed) {
    // Read before the gate closes, or the press that closes it would count as not taken. With the
    // gate alone open, the press stores true and closes it; the release then finds nothing
    // covering the game but still returns the stored true, so the game hears neither half.
    backTaken_ = coversGame();
    gate_.close();
  }
  const bool taken = backTaken_;
  if (!pressed) backTaken_ = false;
  noticeOverlays();
  return taken;
}

DesktopHost::OverlayEvent DesktopHost::gateShown() const {
  OverlayEvent e{"gate",
                 true,
                 {{"for", gate_.purpose() == GateFor::Store ? "store" : "unlock"},
                  {"title", gate_.purposeText()},
                  {"question", gate_.question()},
                  {"answer", std::to_string(gate_.answer())}},
                 {}};
  const stage::Size frame = stage::director().view().frameSize();
  // Each digit of the answer becomes one tap at the centre of its key, so an answer of 42 gives
  // key 4, then key 2. The key rectangles are in frame pixels and are converted to design points
  // for the event.
  for (char digit : std::to_string(gate_.answer()))
    e.taps.push_back(stage::director().view().pixelsToDesign(ParentalGate::keyRect(digit - '0', frame).centre()));
  return e;
}

void DesktopHost::noticeOverlays() {
  // Cancels only on the change from uncovered to covered; a second overlay over an already covered
  // game cancels nothing more.
  if (coversGame() && !covered_) stage::director().eventDispatcher().cancelAllTouches();
  covered_ = coversGame();
  // Touches are cancelled even with no observer. seen_ stays untouched until one is set, so a late
  // observer first hears of what is showing and of the toasts already in the history.
  if (!overlayObserver_) return;
  const auto changed = [this](const char* name, bool now, bool& was) {
    if (now == was) return;
    was = now;
    overlayObserver_({name, now, {}, {}});
  };
  changed("banner", banner_.shown() && banner_.height() > 0, seen_.banner);  // the family's is no strip
  changed("interstitial", interstitial_.shown(), seen_.interstitial);
  changed("video", video_.shown(), seen_.video);
  // A gate closed and asked again between two looks is a new question.
  if (seen_.gate && (!gate_.shown() || gate_.question() != seen_.gateQuestion)) {
    seen_.gate = false;
    overlayObserver_({"gate", false, {}, {}});
  }
  // Also reached right after the block above has reported the old question as gone, so a replaced
  // question gives a "gone" event followed by a "shown" one.
  if (!seen_.gate && gate_.shown()) {
    seen_.gate = true;
    seen_.gateQuestion = gate_.question();
    overlayObserver_(gateShown());
  }
  const auto& toasts = toasts_.history();
  // seen_.toasts counts the history entries already reported, so each toast is told once and has
  // no event for going away.
  for (; seen_.toasts < toasts.size(); ++seen_.toasts)
    overlayObserver_({"toast", true, {{"text", toasts[seen_.toasts]}}, {}});
}

std::vector<HostOverlay*> DesktopHost::overlaysFrontFirst() { return {&gate_, &video_, &interstitial_, &banner_}; }

void DesktopHost::draw(stage::Renderer& r) {
  const auto overlays = overlaysFrontFirst();
  // Painted back to front, so the overlay offered a touch first is also the one on top. Toasts go
  // over them all and are not in the list, so they take no touches.
  for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) (*it)->draw(r);
  toasts_.draw(r);
}

bool DesktopHost::touch(int phase, stage::Vec2 framePixel) {
  const stage::Size frame = stage::director().view().frameSize();
  if (phase == 0) {
    // A new touch forgets an owner whose end never arrived.
    touchOwner_ = nullptr;
    for (HostOverlay* overlay : overlaysFrontFirst()) {
      if (!overlay->touchBegan(framePixel, frame)) continue;
      touchOwner_ = overlay;
      break;
    }
    return touchOwner_ != nullptr;
  }
  // A touch that no overlay took at its beginning stays the game's until it ends, even if it moves
  // over an overlay.
  if (!touchOwner_) return false;
  if (phase >= 2) {
    HostOverlay* owner = touchOwner_;
    // Cleared before the owner hears of the end, so whatever that sets off finds no touch in
    // progress. Moves are kept from the game but not passed to the overlay.
    touchOwner_ = nullptr;
    owner->touchEnded(framePixel, frame);
    noticeOverlays();
  }
  return true;
}

}  // namespace tutu::host
