// Screenshots as PNG files: whatever the picture, a PNG reader gets back the very pixels written
// (a single row or column, noise, flat areas with gradients, every alpha); a picture whose pixels
// do not match its size is refused with the reason.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
// Above: stb's implementation must come before every other header.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/platform_support.h"
#include "engine/platform/random.h"
#include "engine/render/pixel_image.h"

namespace render_test {
namespace {

engine::PixelImage Picture(int width, int height, bool noise) {
  engine::PixelImage image{width, height, {}};
  image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  engine::Random random(7);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      if (noise) {
        for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>(random.Range(0, 256));
      } else {  // flat bands, a vertical gradient and a diagonal edge
        p[0] = static_cast<std::uint8_t>(y * 255 / height);
        p[1] = x < width / 3 ? 20 : 200;
        p[2] = x > y ? 255 : 0;
        p[3] = static_cast<std::uint8_t>(255 - x % 2);
      }
    }
  }
  return image;
}

TEST(PixelImagePng, ReadBackThePixelsAreTheSame) {
  const struct {
    const char* what;
    engine::PixelImage image;
  } cases[] = {
      {"one pixel", Picture(1, 1, true)},
      {"one row", Picture(37, 1, true)},
      {"one column", Picture(1, 29, true)},
      {"noise", Picture(64, 48, true)},
      {"flat areas and gradients", Picture(720, 300, false)},
  };
  platform_test::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = (folder.Path() / "picture.png").string();
    std::string error;
    ASSERT_TRUE(engine::WritePng(file, c.image, error)) << error;
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* read = stbi_load(file.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(read, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, c.image.width);
    EXPECT_EQ(height, c.image.height);
    EXPECT_EQ(channels, 4);
    EXPECT_TRUE(std::equal(c.image.rgba.begin(), c.image.rgba.end(), read));
    stbi_image_free(read);
  }
}

TEST(PixelImagePng, APictureWhosePixelsDoNotMatchItsSizeIsRefused) {
  platform_test::TempFolder folder;
  const std::string file = (folder.Path() / "picture.png").string();
  engine::PixelImage shortOfPixels = Picture(4, 4, true);
  shortOfPixels.rgba.pop_back();
  for (const engine::PixelImage& image : {engine::PixelImage{}, shortOfPixels}) {
    std::string error;
    EXPECT_FALSE(engine::WritePng(file, image, error));
    EXPECT_NE(error.find("do not match its size"), std::string::npos) << error;
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace render_test
