// Where the spa's "next" and "home" buttons lead.
#pragma once

#include <memory>

namespace stage {
class Scene;
}

namespace tutu::spa {

// "next": the following activity of the chain. Until the dress-up scene exists this is
// the hub; the dress-up scene replaces this one entry.
std::unique_ptr<stage::Scene> createNextScene();
// "home": the activity hub.
std::unique_ptr<stage::Scene> createHomeScene();

}  // namespace tutu::spa
