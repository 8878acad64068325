#include "engine/render/pixel_image.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

void AppendBigEndian(std::string& out, std::uint32_t value) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 8), static_cast<char>(value)};
  out.append(bytes, 4);
}

/// Appends one PNG chunk: its length, type and data, then the CRC of type and data.
void AppendChunk(std::string& png, const char* type, const std::string& data) {
  AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = png.size();
  png.append(type, 4);
  png += data;
  const auto* bytes = reinterpret_cast<const Bytef*>(png.data() + typeAt);
  AppendBigEndian(png,
                  static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(4 + data.size()))));
}

/// The picture's rows as PNG's image data: each row filtered by "up" (each byte less the one
/// above it, so flat colours and vertical gradients become zeros) and deflated at zlib's fastest
/// level as it is made, into a small buffer emptied as it fills: neither a filtered copy of the
/// picture nor room for its worst case is ever made.
bool DeflateRows(const PixelImage& image, std::string& out) {
  z_stream stream{};
  if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) return false;
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  std::vector<Bytef> row(stride + 1);
  row[0] = 2;  // the "up" filter
  Bytef buffer[1 << 16];
  int status = Z_OK;
  for (int y = 0; y < image.height && status == Z_OK; ++y) {
    const std::uint8_t* line = image.rgba.data() + stride * y;
    if (y == 0) {
      std::memcpy(&row[1], line, stride);  // above the first row is nothing: zeros
    } else {
      const std::uint8_t* above = line - stride;
      for (std::size_t x = 0; x < stride; ++x) row[1 + x] = static_cast<Bytef>(line[x] - above[x]);
    }
    stream.next_in = row.data();
    stream.avail_in = static_cast<uInt>(row.size());
    const int flush = y + 1 == image.height ? Z_FINISH : Z_NO_FLUSH;
    do {
      stream.next_out = buffer;
      stream.avail_out = sizeof buffer;
      status = deflate(&stream, flush);
      out.append(reinterpret_cast<const char*>(buffer), sizeof buffer - stream.avail_out);
    } while (status == Z_OK && stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return status == Z_STREAM_END;
}

/// `image` as the bytes of a PNG file (8-bit RGBA, not interlaced).
bool EncodePng(const PixelImage& image, std::string& png) {
  std::string data;
  if (!DeflateRows(image, data)) return false;
  png.assign("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(image.width));
  AppendBigEndian(header, static_cast<std::uint32_t>(image.height));
  header.append("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, filtered rows, no interlace
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", data);
  AppendChunk(png, "IEND", {});
  return true;
}

}  // namespace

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
  // Encoded in memory, then written with every step checked (a full disk, /dev/full).
  std::string png;
  if (!EncodePng(image, png)) {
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
