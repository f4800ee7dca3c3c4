// The spa's ways out.
#include "game/activities/spa/spa_moves.h"

#include "game/front/selection.h"

namespace tutu::spa {

// Both exits give the caller an owned selection scene, so next and home currently lead to one
// place.
std::unique_ptr<stage::Scene> createNextScene() { return GamePlaySceneSelection::createScene(); }

std::unique_ptr<stage::Scene> createHomeScene() { return GamePlaySceneSelection::createScene(); }

}  // namespace tutu::spa
