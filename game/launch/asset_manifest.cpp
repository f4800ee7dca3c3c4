// The tables of asset names, one per part of the game.
#include "game/launch/asset_manifest.h"

#include "game/activities/dress_up/dress_up_assets.h"
#include "game/activities/hair_salon/hair_salon_assets.h"
#include "game/activities/hospital/hospital_assets.h"
#include "game/activities/make_up/make_up_assets.h"
#include "game/activities/spa/spa_assets.h"
#include "game/activities/theater/theater_assets.h"
#include "game/front/front_assets.h"
#include "game/front/splash.h"
#include "game/promo/promo_assets.h"
#include "game/scene_base/base_assets.h"

namespace tutu {

namespace {
// Gathers the names of ten tables into one flat list, table after table, keeping any duplicates.
template <class Table>
void append(std::vector<std::string_view>& names, const Table& table) {
  // A view copies no characters, so the strings must outlive the returned list; a null entry is
  // not allowed, because building the view measures the string's length.
  for (const char* name : table) names.emplace_back(name);
}
}  // namespace

std::vector<std::string_view> assetNamesUsedByCode() {
  std::vector<std::string_view> names;
  // A new table needs its own line here, or its names stay out of the list.
  append(names, kBaseAssets);
  append(names, kSplashAssets);
  append(names, kFrontAssets);
  append(names, kSpaAssets);
  append(names, hairSalonAssetNames());
  append(names, kHospitalAssets);
  append(names, kPromoAssets);
  append(names, theaterAssetNames());
  append(names, makeUpAssetNames());
  append(names, dressUpAssets());
  return names;
}

}  // namespace tutu
