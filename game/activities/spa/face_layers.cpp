// Seating the face layers on the face bone.
#include "game/activities/spa/face_layers.h"

#include <memory>
#include <vector>

#include "stage/node/node.h"

namespace tutu::spa {

stage::Node* seatFaceLayers(stage::Node* girl) {
  if (!girl) return nullptr;
  stage::Node* bone = girl->findByPath(kFaceBonePath);
  stage::Node* holder = girl->getChildByName(kFaceLayersHolder);
  if (!bone || !holder) return bone;
  // The child pointers are copied before anything moves, because releaseChild takes nodes out of
  // the very list being walked. Each z order is read before the move and passed on, so the layers
  // keep their stacking on the bone.
  std::vector<stage::Node*> layers;
  for (const auto& child : holder->children()) layers.push_back(child.get());
  for (stage::Node* layer : layers) {
    const int z = layer->localZOrder();
    bone->addChild(holder->releaseChild(layer), z);
  }
  holder->removeFromParent();
  return bone;
}

}  // namespace tutu::spa
