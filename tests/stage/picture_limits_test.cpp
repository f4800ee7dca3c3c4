// Pictures from outside: the header's size is checked before a pixel is decoded, so a file of
// a few bytes cannot ask for gigabytes; a picture from outside counts as loaded only once it
// decoded, and it is shrunk to the size it is shown at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "stage/base/diagnostics.h"
#include "stage/node/sprite.h"
#include "stage/render/surface_texture.h"
#include "stage/resource/picture_header.h"
#include "stage/resource/texture_cache.h"
#include "tests/support/picture_files.h"
#include "tests/support/render_fixture.h"

namespace tutu::testing {
namespace {

class PictureLimits : public RenderFixture {
 protected:
  PictureLimits() {
    stage::setErrorListener([this](const std::string& line) { errors.push_back(line); });
  }
  ~PictureLimits() override { stage::setErrorListener(nullptr); }
  std::string asset(const std::string& name) const { return root() + "assets/" + name; }
  std::vector<std::string> errors;
};

TEST_F(PictureLimits, TheHeadersSizeIsCheckedBeforeDecoding) {
  struct Case {
    int w, h;
    const char* refusal;  // a piece of the reason; null: accepted
  };
  const Case cases[] = {
      {1, 1, nullptr},        {4096, 4096, nullptr},       {8192, 2048, nullptr},  {8193, 1, "on a side"},
      {1, 8193, "on a side"}, {65536, 65536, "on a side"}, {4097, 4096, "pixels"}, {8192, 8192, "pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    errors.clear();
    const std::string name = "header" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
    writePngHeaderOnly(asset(name), c.w, c.h);
    EXPECT_LT(std::filesystem::file_size(asset(name)), 100u);
    const stage::PictureHeader header = stage::readPictureHeader(asset(name));
    if (!c.refusal) {
      EXPECT_TRUE(header.accepted()) << header.refusal;
      EXPECT_EQ(header.width, c.w);
      EXPECT_EQ(header.height, c.h);
      continue;
    }
    EXPECT_NE(header.refusal.find(c.refusal), std::string::npos) << header.refusal;
    // Loading it is refused at once, with the reason in the trace, and nothing is decoded.
    EXPECT_EQ(stage::textures().load(name), nullptr);
    EXPECT_EQ(stage::Sprite::create(name), nullptr);
    EXPECT_EQ(stage::textures().loadOutside(name, {100, 100}), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(std::to_string(c.w) + " x " + std::to_string(c.h)), std::string::npos) << errors[0];
  }
}

TEST_F(PictureLimits, OnlyPngPicturesAreDecoded) {
  writeBmpHeader(asset("bitmap.png"), 100000, 100000);  // a bitmap named as a PNG
  { std::ofstream(asset("text.png")) << "not a picture"; }
  { std::ofstream(asset("empty.png")); }
  {
    std::ofstream out(asset("garbled.png"), std::ios::binary);
    out << "\x89PNG\r\n\x1a\n" << std::string(40, 'x');
  }
  const std::pair<const char*, const char*> cases[] = {{"bitmap.png", "not a PNG"},
                                                       {"text.png", "not a PNG"},
                                                       {"empty.png", "not a PNG"},
                                                       {"garbled.png", "broken PNG header"}};
  for (const auto& [name, reason] : cases) {
    SCOPED_TRACE(name);
    errors.clear();
    EXPECT_EQ(stage::textures().load(name), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(reason), std::string::npos) << errors[0];
  }
}

TEST_F(PictureLimits, APictureFromOutsideIsLoadedOnlyOnceDecodedAndNoLargerThanAsked) {
  writeTornPng(asset("torn.png"));
  EXPECT_EQ(stage::textures().loadOutside("torn.png", {100, 100}), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("torn.png"), std::string::npos);

  struct Case {
    int w, h;
    stage::Size largest;
    int keptW, keptH;
  };
  const Case cases[] = {
      {1500, 1000, {960, 640}, 960, 640},  // shrunk, its shape kept
      {2000, 500, {960, 640}, 960, 240},
      {60, 60, {960, 640}, 60, 60},  // a small one is left as it is
      {960, 640, {960, 640}, 960, 640},
  };
  constexpr stage::Color kGreen{30, 200, 60, 255};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    writePng(asset("outside.png"), c.w, c.h, kGreen);
    const std::shared_ptr<stage::Texture> picture = stage::textures().loadOutside("outside.png", c.largest);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), c.keptW);
    EXPECT_EQ(picture->height(), c.keptH);
    const auto& pixels = static_cast<const stage::SurfaceTexture&>(*picture);
    EXPECT_TRUE(pixels.isDecoded());
    const SDL_Surface* s = pixels.surface();
    ASSERT_NE(s, nullptr);
    const auto* middle = static_cast<const std::uint8_t*>(s->pixels) + (s->h / 2) * s->pitch + (s->w / 2) * 4;
    EXPECT_TRUE(closeTo({middle[0], middle[1], middle[2], middle[3]}, kGreen));
  }
  EXPECT_EQ(stage::textures().size(), 0u);  // none of them kept at full size
}

}  // namespace
}  // namespace tutu::testing
