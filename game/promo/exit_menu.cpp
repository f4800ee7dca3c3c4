// The hub's exit object.
#include "game/promo/exit_menu.h"

#include "protocol/settings_keys.h"

namespace tutu {

// Runs init() before initWith() and returns null if init() fails; the two settings are read once,
// at creation, so later changes in the store do not reach the object.
std::unique_ptr<exitMenu> exitMenu::createExitMenu(stage::Menu* menu, stage::Node* layer) {
  auto object = std::make_unique<exitMenu>();
  if (!object->init() || !object->initWith(menu, layer)) return nullptr;
  return object;
}

bool exitMenu::initWith(stage::Menu* /*menu*/, stage::Node* layer) {
  setName("exitMenu");
  layer_ = layer;
  onMain_ = read(keys::isOnMain, false);
  exitImageReady_ = read(keys::downloadExitImageComplete, false);
  // A null layer only skips this step.
  if (layer_) setSceneScale(layer_);
  return true;
}

}  // namespace tutu
