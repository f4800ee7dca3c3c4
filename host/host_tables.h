// The host side's timings, texts and colours, in one place so they read and change together.
#pragma once

#include <string_view>

#include "host/photo_saver.h"
#include "protocol/message_names.h"
#include "stage/base/color.h"
#include "stage/text/texts.h"

namespace tutu::host {

struct HostTimings {
  double toastSeconds = 2.0;
  double toastFadeSeconds = 0.3;
  // A child should not close an advert by accident the instant it appears.
  double interstitialCloseAfter = 1.0;
  double interstitialAutoClose = 5.0;
  double videoSeconds = 5.0;
};
inline constexpr HostTimings kTimings{};

// Which rewarded-video request is answered with which code once watched.
struct RewardedVideoKind {
  std::string_view request;
  std::string_view code;
};
inline constexpr RewardedVideoKind kRewardedVideos[] = {{messages::callUnityAd10, "10"}};

// English keys of the catalogues: shown through stage::tr.
namespace texts {
inline constexpr const char* bannerAd = stage::textId("Ad");
inline constexpr const char* interstitialTitle = stage::textId("Advert");
inline constexpr const char* interstitialLine = stage::textId("This is where an advert would be");
inline constexpr const char* videoTitle = stage::textId("Video");
inline constexpr const char* videoQuestion = stage::textId("Watch a short video?");
inline constexpr const char* videoWatch = stage::textId("Watch");
inline constexpr const char* videoClose = stage::textId("Close");
inline constexpr const char* videoSkipped = stage::textId("No video right now");
inline constexpr const char* photoSaved = stage::textId("Saved to your pictures");
inline constexpr const char* photoNotSaved = stage::textId("The picture could not be saved");
// The browser gives the picture to the parent: a download, or the device's share sheet.
inline constexpr const char* photoDownloaded = stage::textId("The picture is in your downloads");
inline constexpr const char* photoShared = stage::textId("The picture was shared");
inline constexpr const char* photoNotShared = stage::textId("The picture was not shared");
// Toasts never show the address itself: a child cannot read it and a parent needs no URL.
// Said by the phone stand-in without --open-links, which records the link and opens nothing.
inline constexpr const char* linkShown = stage::textId("The store page would open here");
inline constexpr const char* linkOpened = stage::textId("Opening the store page");
inline constexpr const char* linkRefused = stage::textId("That link cannot be opened");
// The parental gate says what a passed gate lets through, then asks the sum in words
// ("twenty-three plus five"); each language orders and joins the two numbers its own way.
inline constexpr const char* gateForStore = stage::textId("For grown-ups, to open the store: what is");
inline constexpr const char* gateForUnlock = stage::textId("For grown-ups, to unlock the theater: what is");
inline constexpr const char* gateSum = stage::textId("%s plus %s");
// Every text a toast may say: each must fit the window's width in every language unshrunk.
inline constexpr const char* toasts[] = {videoSkipped,   photoSaved, photoNotSaved, photoDownloaded, photoShared,
                                         photoNotShared, linkShown,  linkOpened,    linkRefused};
}  // namespace texts

// What the toast says of a saved photo.
struct PhotoToast {
  PhotoOutcome outcome;
  const char* text;
};
inline constexpr PhotoToast kPhotoToasts[] = {
    {PhotoOutcome::Saved, texts::photoSaved},     {PhotoOutcome::Downloaded, texts::photoDownloaded},
    {PhotoOutcome::Shared, texts::photoShared},   {PhotoOutcome::NotShared, texts::photoNotShared},
    {PhotoOutcome::Failed, texts::photoNotSaved},
};

namespace colors {
inline constexpr stage::Color bannerStrip{255, 236, 179, 255};
inline constexpr stage::Color bannerBadge{255, 167, 38, 255};
inline constexpr stage::Color bannerText{109, 76, 65, 255};
inline constexpr stage::Color veil{60, 40, 80, 190};
inline constexpr stage::Color card{252, 246, 255, 255};
inline constexpr stage::Color cardText{94, 53, 117, 255};
inline constexpr stage::Color closeActive{236, 64, 122, 255};
inline constexpr stage::Color closeWaiting{200, 190, 205, 255};
inline constexpr stage::Color closeCross{255, 255, 255, 255};
inline constexpr stage::Color watchButton{102, 187, 106, 255};
inline constexpr stage::Color closeButton{176, 164, 186, 255};
inline constexpr stage::Color answerBox{236, 226, 244, 255};
inline constexpr stage::Color progressTrack{230, 220, 238, 255};
inline constexpr stage::Color progressFill{171, 71, 188, 255};
inline constexpr stage::Color toastBack{50, 40, 60, 220};
inline constexpr stage::Color toastText{255, 255, 255, 255};
}  // namespace colors

}  // namespace tutu::host
