// The game in a desktop window: mouse or touch is the finger, Escape is the back key.
#pragma once

#include <functional>

#include "app/command_line.h"

namespace tutu::app {

// Returns the process's exit status once the window is closed. `assetsPassed` is asked once
// SDL is up and before the window opens; false ends the run with status 1.
int runWindow(const WindowOptions& options, const std::function<bool()>& assetsPassed);

}  // namespace tutu::app
