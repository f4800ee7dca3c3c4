// The spa's face layers (foam, water drops, mask, pimples, marks, lotion) ride on the
// dancer's face bone, so they breathe and react with her. "girlForSpa.csb" seats them there.
#pragma once

namespace tutu::spa {

// The bone the face layers belong to, below the dancer.
inline constexpr const char* kFaceBonePath = "centreBone/faceBone/facePartBone";

}  // namespace tutu::spa
