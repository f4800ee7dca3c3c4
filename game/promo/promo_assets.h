// Every asset name the promotion panel and its exit dialogs use.
#pragma once

#include <array>

namespace tutu {

namespace promo_assets {
// These are string literals with static storage, so a pointer to one stays valid for the whole run
// and can be kept without copying the text. Being `inline`, each constant is one object however
// many sources include this header.
inline constexpr const char* panel = "mainAd.csb";
inline constexpr const char* exitDialog = "exitMenu.csb";
inline constexpr const char* exitDialogLand = "exitMenuLand.csb";
// What the layouts show before the host side provides its pictures.
inline constexpr const char* adPlaceholder = "promotion/adPlaceholder.png";
inline constexpr const char* newAppsPlaceholder = "promotion/newAppsPlaceholder.png";
inline constexpr const char* newAppsFrame = "promotion/newAppsFrame.png";
inline constexpr const char* exitAppPlaceholder = "promotion/exitAppPlaceholder.png";
inline constexpr const char* privacyButton = "promotion/privacyBtn.png";
inline constexpr const char* noticeCard = "promotion/noticeCard.png";
inline constexpr const char* okButton = "promotion/okBtn.png";
inline constexpr const char* exitCard = "promotion/exitCard.png";
inline constexpr const char* exitCardLand = "promotion/exitCardLand.png";
inline constexpr const char* exitDancer = "promotion/exitDancer.png";
inline constexpr const char* yesButton = "promotion/yesBtn.png";
inline constexpr const char* noButton = "promotion/noBtn.png";
inline constexpr const char* rateButton = "promotion/rateBtn.png";
inline constexpr const char* cross = "misc/cross.png";
inline constexpr const char* veil = "black.png";
}  // namespace promo_assets

// The size is written by hand and has to follow the constants above. A nineteenth entry does not
// compile until the 18 is raised, but an entry removed without lowering it still compiles and
// leaves a null pointer in the last slot, which anything reading the table as text would trip
// over. A new constant is not listed by itself: add it here too.
inline constexpr std::array<const char*, 18> kPromoAssets = {
    promo_assets::panel,
    promo_assets::exitDialog,
    promo_assets::exitDialogLand,
    promo_assets::adPlaceholder,
    promo_assets::newAppsPlaceholder,
    promo_assets::newAppsFrame,
    promo_assets::exitAppPlaceholder,
    promo_assets::privacyButton,
    promo_assets::noticeCard,
    promo_assets::okButton,
    promo_assets::exitCard,
    promo_assets::exitCardLand,
    promo_assets::exitDancer,
    promo_assets::yesButton,
    promo_assets::noButton,
    promo_assets::rateButton,
    promo_assets::cross,
    promo_assets::veil,
};

}  // namespace tutu
