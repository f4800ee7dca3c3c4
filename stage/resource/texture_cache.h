// Pictures loaded once per resolved path and shared by every node that shows them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "stage/render/renderer.h"

namespace stage {

class TextureCache {
 public:
  // Resolved through files(); null when the file is missing or cannot be decoded.
  std::shared_ptr<Texture> load(const std::string& name);
  // Drops the cache's references: a texture still shown by a live node stays alive in that
  // node, and the next load reads the file again.
  void clear();
  std::size_t size() const { return textures_.size(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

// The process's texture cache.
TextureCache& textures();

}  // namespace stage
