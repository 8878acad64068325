#include "engine/render/pixel_image.h"

#include <zlib.h>

#include <cstdlib>

namespace {

// PNG's deflate stream made by zlib at its fastest level: a screenshot is written in a few
// milliseconds instead of stb's own compressor's tens, for a somewhat larger file. Returns a
// buffer from malloc (stb frees it), or nullptr.
unsigned char* FastDeflate(const unsigned char* data, int length, int* outLength, int /*quality*/) {
  uLongf size = compressBound(static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(size));
  if (out == nullptr) return nullptr;
  if (compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_SPEED) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLength = static_cast<int>(size);
  return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS FastDeflate
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace engine {

Color32 PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

bool WritePng(const std::string& path, const PixelImage& image, std::string& error) {
  if (image.width < 1 || image.height < 1 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    error = "the picture is empty or its pixels do not match its size";
    return false;
  }
  // One filter for every row (each byte less its left neighbour) instead of trying all five per
  // row: flat colours and gradients, most of a screen, still come out as runs of zeros.
  stbi_write_force_png_filter = 1;
  // Encoded in memory, then written with every step checked: stb's own file writer reports
  // success even when the data never reached the disk (a full disk, /dev/full).
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                             image.width * 4) == 0) {
    error = "cannot encode the picture as PNG";
    return false;
  }
  const auto failed = [&](const char* what) {
    error = std::string("cannot ") + what + " '" + path +
            "': " + std::generic_category().message(errno);
    return false;
  };
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return failed("open");
  const bool written =
      std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
  const int writeError = errno;
  if (std::fclose(file) != 0 || !written) {
    if (!written) errno = writeError;
    return failed("write");
  }
  return true;
}

}  // namespace engine
