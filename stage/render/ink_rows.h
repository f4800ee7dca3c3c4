// Where each row of a picture has ink (pixels that are not wholly clear). Made once per
// picture, as its pixels never change: the rasteriser passes over the clear ends of a turned
// picture's rows without reading their texels (round a cut-out, a third of what it samples).
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace stage {

class InkRows {
 public:
  // Of ARGB8888 pixels (premultiplied: clear is 0); empty for any other format.
  explicit InkRows(const SDL_Surface& picture);

  // The columns a filtered sample may find ink in when it reads texel row `row` and the one
  // below it: [first, last], first > last for none. `row` is in the picture.
  int first(int row) const { return rows_[static_cast<std::size_t>(row)].first; }
  int last(int row) const { return rows_[static_cast<std::size_t>(row)].last; }
  bool empty() const { return rows_.empty(); }

 private:
  struct Row {
    std::int32_t first, last;
  };
  std::vector<Row> rows_;
};

}  // namespace stage
