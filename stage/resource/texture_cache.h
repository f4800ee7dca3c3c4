// Pictures loaded once per resolved path and shared by every node that shows them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "stage/base/geometry.h"
#include "stage/render/renderer.h"
#include "stage/resource/decode_pool.h"

namespace stage {

class TextureCache {
 public:
  // Pixels a design point the frame shows (its larger axis): above 1.5 the "2x/" bakes are
  // used, as a phone picks its density folder. Set once at start; pictures keep their size
  // in points either way. Drops what is cached.
  void pickDensity(float pixelsPerPoint);
  int density() const { return density_; }

  // Resolved through files(); null when the file is missing or cannot be decoded. A PNG is
  // decoded on a worker while the caller goes on (its size is known at once); the first use
  // of its pixels waits for it.
  // `turn`: Next for a picture about to be shown, decoded before those loaded for later.
  std::shared_ptr<Texture> load(const std::string& name, Turn turn = Turn::InOrder);
  // A picture from outside the game (one the host side leaves): decoded here and now, so it
  // counts as loaded only once its pixels are, and shrunk to at most `largest` pixels (its
  // shape kept), so a huge picture costs no more than the place it is shown in. Not cached:
  // its file may be replaced, and its full-size pixels are not kept. Null, with an error
  // line, when it cannot be shown.
  std::shared_ptr<Texture> loadOutside(const std::string& name, Size largest);
  // Uploads to `renderer` the pictures loaded since whose decode has finished, so their
  // first draw costs nothing extra; the others wait for a later call (or their first draw).
  void warmDecoded(Renderer& renderer);
  // Drops the cache's references: a texture still shown by a live node stays alive in that
  // node, and the next load reads the file again.
  void clear();
  std::size_t size() const { return textures_.size(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
  std::vector<std::weak_ptr<Texture>> unwarmed_;  // loaded, not uploaded yet
  int density_ = 1;
  bool atOwnSize_ = true;  // the frame shows one picture pixel per frame pixel
};

// The running engine's texture cache.
TextureCache& textures();

}  // namespace stage
