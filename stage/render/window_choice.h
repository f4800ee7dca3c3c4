// Which renderer a window gets. A video card draws every frame from scratch in no time; an
// OpenGL drawn by the processor (Mesa's llvmpipe on a machine without a graphics card) burns
// a core doing so, where our kept-frame renderer draws only what changed.
#pragma once

#include <string_view>

namespace stage {

// Auto: the video card's renderer when there is a real one, software otherwise.
enum class WindowRenderer { Auto, Gpu, Software };

// Whether an OpenGL renderer's name (glGetString(GL_RENDERER)) is one the processor draws.
bool isSoftwareOpenGl(std::string_view rendererName);

// False when the machine plainly has no video card to draw with (on Linux: no device under
// /dev/dri nor NVIDIA's own), so no OpenGL need be started to find out. True elsewhere.
bool machineShowsVideoCard();

}  // namespace stage
