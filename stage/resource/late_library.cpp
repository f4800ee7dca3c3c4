// Opening a library and binding its functions through SDL, which does it on every platform.
#include "stage/resource/late_library.h"

#include <SDL.h>

namespace stage {

LateLibrary::LateLibrary(const char* soname) : handle_(SDL_LoadObject(soname)) {
  if (!handle_) error_ = std::string("cannot open ") + soname + " (" + SDL_GetError() + ")";
}

void* LateLibrary::address(const char* name) {
  if (!handle_) return nullptr;
  void* found = SDL_LoadFunction(handle_, name);
  if (!found && error_.empty()) error_ = std::string("no function ") + name + " (" + SDL_GetError() + ")";
  return found;
}

}  // namespace stage
