// Telling a software OpenGL by its renderer's name.
#include "stage/render/window_choice.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace stage {

bool isSoftwareOpenGl(std::string_view rendererName) {
  // Mesa's rasterisers (llvmpipe, softpipe, the older swrast), Microsoft's and Apple's
  // fallbacks ("GDI Generic", "Apple Software Renderer"), and anything calling itself so.
  static constexpr std::array<std::string_view, 6> kSoftware = {"llvmpipe", "softpipe", "swrast",
                                                                "Software", "software", "GDI Generic"};
  for (std::string_view mark : kSoftware)
    if (rendererName.find(mark) != std::string_view::npos) return true;
  return false;
}

bool machineShowsVideoCard() {
#ifdef __linux__
  std::error_code error;
  for (const char* device : {"/dev/dri", "/dev/nvidia0"})
    if (std::filesystem::exists(device, error)) return true;
  return false;
#else
  return true;
#endif
}

}  // namespace stage
