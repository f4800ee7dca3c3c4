// Finding each row's ink: the first and last pixel that is not 0, then each row joined with
// the one below it, as a filtered sample reads two rows.
#include "stage/render/ink_rows.h"

#include <SDL.h>

#include <algorithm>

#include "stage/render/pixel_row.h"

namespace stage {

InkRows::InkRows(const SDL_Surface& picture) {
  if (picture.format->format != SDL_PIXELFORMAT_ARGB8888 || picture.w <= 0 || picture.h <= 0) return;
  rows_.resize(static_cast<std::size_t>(picture.h));
  for (int y = 0; y < picture.h; ++y) {
    const std::uint32_t* row = pixelRow<const std::uint32_t>(picture, 0, y);
    int first = 0, last = picture.w - 1;
    while (first < picture.w && row[first] == 0) ++first;
    while (last >= first && row[last] == 0) --last;
    rows_[static_cast<std::size_t>(y)] = {first, last};
  }
  for (std::size_t y = 0; y + 1 < rows_.size(); ++y) {
    const Row below = rows_[y + 1];
    Row& r = rows_[y];
    if (below.first > below.last) continue;
    r = r.first > r.last ? below : Row{std::min(r.first, below.first), std::max(r.last, below.last)};
  }
}

}  // namespace stage
