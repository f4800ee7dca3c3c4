// The assets the shared scene services use.
#pragma once

#include <array>

#include "game/scene_base/music.h"
#include "game/scene_base/photo_flow.h"

namespace tutu {

inline constexpr std::array kBaseAssets = {
    pictures::soundOn,     pictures::soundOff,     photo::framePicture,  photo::crossPicture,
    photo::savePicture,    photo::cameraSound,     photo::buttonSound,
};

}  // namespace tutu
