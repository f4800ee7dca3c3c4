// Every baked picture has room around its drawing: a shape whose opaque pixels reach the
// canvas edge has been cut off (a stroke drawn past the top, a shape too big for its canvas).
// Pictures meant to fill their canvas to the edge (backdrops, strips that run off the screen)
// are named in assets/art/edge_allowed.txt.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef TUTU_ASSET_ROOT
#define TUTU_ASSET_ROOT ""
#endif
#ifndef TUTU_SOURCE_DIR
#define TUTU_SOURCE_DIR ""
#endif

namespace {

namespace fs = std::filesystem;

// Faint antialiasing may graze the edge; a drawn shape is well above this.
constexpr int kOpaque = 96;

// Patterns of the allow list: a name, or a folder prefix ending in '/'.
std::vector<std::string> allowList() {
  std::vector<std::string> allowed;
  std::ifstream in(fs::path(TUTU_SOURCE_DIR) / "assets/art/edge_allowed.txt");
  for (std::string line; std::getline(in, line);) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (!line.empty()) allowed.push_back(line);
  }
  return allowed;
}

bool allowed(const std::string& name, const std::vector<std::string>& list) {
  for (const std::string& pattern : list)
    if (name == pattern || (pattern.back() == '/' && name.rfind(pattern, 0) == 0)) return true;
  return false;
}

// Which edges of the picture its opaque pixels touch ("top", "left", ...), or nothing.
std::string edgesTouched(SDL_Surface* s) {
  const auto alpha = [s](int x, int y) {
    return static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
  };
  const auto row = [&](int y) {
    for (int x = 0; x < s->w; ++x)
      if (alpha(x, y) >= kOpaque) return true;
    return false;
  };
  const auto column = [&](int x) {
    for (int y = 0; y < s->h; ++y)
      if (alpha(x, y) >= kOpaque) return true;
    return false;
  };
  std::string touched;
  const auto note = [&](bool hit, const char* edge) {
    if (hit) touched += (touched.empty() ? "" : " ") + std::string(edge);
  };
  note(row(0), "top");
  note(row(s->h - 1), "bottom");
  note(column(0), "left");
  note(column(s->w - 1), "right");
  return touched;
}

TEST(ArtEdges, NoPictureIsCutOffAtItsCanvasEdgeUnlessItIsMeantToFillIt) {
  const fs::path root = TUTU_ASSET_ROOT;
  ASSERT_TRUE(fs::is_directory(root));
  const auto list = allowList();
  ASSERT_FALSE(list.empty()) << "the allow list is missing";
  std::vector<std::string> cut;
  int looked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
    const std::string name = fs::relative(entry.path(), root).generic_string();
    if (name.rfind("2x/", 0) == 0 || allowed(name, list)) continue;  // 2x/ is the same art
    SDL_Surface* loaded = IMG_Load(entry.path().c_str());
    ASSERT_NE(loaded, nullptr) << name;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr) << name;
    ++looked;
    if (const std::string edges = edgesTouched(rgba); !edges.empty()) cut.push_back(name + " (" + edges + ")");
    SDL_FreeSurface(rgba);
  }
  EXPECT_GT(looked, 100) << "the baked pictures were not found";
  std::string report;
  for (const std::string& c : cut) report += "\n  " + c;
  EXPECT_TRUE(cut.empty()) << cut.size() << " pictures reach their canvas edge:" << report;
}

}  // namespace
