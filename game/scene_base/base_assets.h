// The assets the shared scene services use.
#pragma once

#include <array>

#include "game/scene_base/activity_frame.h"
#include "game/scene_base/music.h"
#include "game/scene_base/photo_flow.h"

namespace tutu {

// Gathers the picture and sound names of the sound button, the photo flow and the activity frame
// into one compile-time array, sized by its entries.
inline constexpr std::array kBaseAssets = {
    pictures::soundOn,  pictures::soundOff, photo::framePicture,        photo::crossPicture, photo::savePicture,
    photo::cameraSound, photo::buttonSound, frame_assets::touchSparkle, frame_assets::music, frame_assets::buttonSound,
    frame_assets::home, frame_assets::next, frame_assets::camera,
};

}  // namespace tutu
