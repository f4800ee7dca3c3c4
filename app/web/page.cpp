// The page side of the program, in the page's own JavaScript.
#include "app/web/page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// clang-format off
EM_JS(void, tutu_first_frame, (), {
  if (Module['onFirstFrame']) Module['onFirstFrame']();
});
// A page that sets no tutuAssetsArrived hook counts as having everything, so the answer is 1.
EM_JS(double, tutu_assets_arrived, (), {
  return Module['tutuAssetsArrived'] ? Module['tutuAssetsArrived']() : 1;
});
// An empty or absent list falls back to the single navigator.language, then to an empty string.
// The text is allocated on the program's heap, and the caller must free it.
EM_JS(char*, tutu_browser_languages, (), {
  const list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ""];
  return allocateUTF8(list.join(":"));
});
// clang-format on

namespace tutu::app::web {

PixelSize canvasPixelSize() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  // Rounded to the nearest pixel: 333 CSS pixels at a ratio of 1.5 give 499.5, so 500. A canvas
  // without layout measures 0 and still yields 1 by 1.
  return {std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
          std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
}

std::string browserLanguages() {
  char* list = tutu_browser_languages();
  std::string languages = list ? list : "";
  // Only after the copy above, which owns its own characters; freeing null does nothing.
  std::free(list);
  return languages;
}

void firstFrameShown() { tutu_first_frame(); }

float assetsArrived() { return static_cast<float>(tutu_assets_arrived()); }

}  // namespace tutu::app::web
