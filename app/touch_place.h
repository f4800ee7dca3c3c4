// Where a touch was on the window. SDL's renderer moves every touch into its viewport before
// the program sees it (0..1 across the viewport, clamped to its edges); the game's frame code
// wants 0..1 across the whole window, as the touch screen reported it.
#pragma once

#include <SDL.h>

#include "stage/base/geometry.h"

namespace tutu::app {

// Undoes the renderer's move: events are read between frames, with the viewport the frame
// before left in place, which is the one SDL used when the touch came in.
stage::Vec2 touchAcrossWindow(SDL_Renderer* renderer, float x, float y);

}  // namespace tutu::app
