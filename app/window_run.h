// The game in a desktop window: mouse or touch is the finger, Escape is the back key.
#pragma once

#include "app/command_line.h"

namespace tutu::app {

// Returns the process's exit status once the window is closed.
int runWindow(const WindowOptions& options);

}  // namespace tutu::app
