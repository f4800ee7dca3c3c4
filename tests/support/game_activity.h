// Opening one activity straight away, the settings as the launch leaves them, with or without
// a banner: scene tests run both ways, since touch-conversion faults hide at scale 1.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/front/policy.h"
#include "game/launch/app_delegate.h"
#include "protocol/settings_keys.h"
#include "stage/director/director.h"
#include "stage/node/node.h"
#include "stage/resource/files.h"
#include "tests/support/game_harness.h"

namespace tutu::testing {

// The banner heights every scene test runs with: none, and 64 px (scene scale 0.9 on a
// 640 px frame).
inline constexpr int kNoBanner = 0;
inline constexpr int kPhoneBanner = 64;

// For INSTANTIATE_TEST_SUITE_P(..., ::testing::Values(kNoBanner, kPhoneBanner), bannerName).
inline std::string bannerName(const ::testing::TestParamInfo<int>& info) {
  return info.param ? "banner" + std::to_string(info.param) : "noBanner";
}

// A run as the launch leaves it (canvas, search folders, the launch defaults in the store),
// without its first scenes.
inline void prepareLaunch() {
  configureLaunch();
  Policy::create();  // writes the launch defaults
}

// Creates the scene with `makeScene` (e.g. &GamePlaySceneSpa::createScene) and runs it as the
// first scene, after writing the launch defaults and, when `bannerHeight` is not 0, a banner
// of that height as the host's reply would have stored it. The scene is made only then, since
// it fits itself under the banner when it is created.
inline void openFirstScene(std::unique_ptr<stage::Scene> (*makeScene)(), int bannerHeight) {
  prepareLaunch();
  if (bannerHeight) {
    write(keys::scaleY, true);
    write(keys::adData, bannerHeight);
  }
  stage::director().runWithScene(makeScene());
}

// The scene layer of the running scene, as its class.
template <class Layer>
Layer* runningLayer() {
  stage::Scene* scene = stage::director().runningScene();
  if (!scene || scene->children().empty()) return nullptr;
  return dynamic_cast<Layer*>(scene->children().front().get());
}

}  // namespace tutu::testing
