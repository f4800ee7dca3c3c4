// The spa's face layers (foam, water drops, mask, pimples, marks, lotion) ride on the
// dancer's face bone, so they breathe and react with her.
#pragma once

namespace stage {
class Node;
}

namespace tutu::spa {

// The bone the face layers belong to, below the dancer.
inline constexpr const char* kFaceBonePath = "centreBone/faceBone/facePartBone";
// "girlForSpa.csb" lists the layers under this node beside the included rig, since a
// layout can only add children to an included file's root.
inline constexpr const char* kFaceLayersHolder = "faceLayers";

// Moves every layer from the holder onto the face bone (keeping its place and order) and
// returns the bone; null when the dancer has no face bone.
stage::Node* seatFaceLayers(stage::Node* girl);

}  // namespace tutu::spa
