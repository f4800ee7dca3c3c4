// The host's way back to the game: a reply envelope posted on the bridge, as a phone's host
// app would send it.
#pragma once

#include <string>

#include "stage/bridge/bridge.h"

namespace tutu::host {

inline void postHostReply(const std::string& name, const stage::Bridge::Params& params) {
  stage::bridge().postReply(stage::Bridge::encode(name, params));
}

}  // namespace tutu::host
