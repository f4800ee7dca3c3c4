// One channel for what went wrong at run time (a missing picture, a layout without a node
// the scene needs): a line on standard error, and the same line to whoever listens (the
// headless trace writes it as an "error" event).
#pragma once

#include <functional>
#include <string>

namespace stage {

using ErrorListener = std::function<void(const std::string& message)>;

void reportError(const std::string& message);
// One listener at a time; an empty function stops listening.
void setErrorListener(ErrorListener listener);

}  // namespace stage
