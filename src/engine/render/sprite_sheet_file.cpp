// The painted sprite sheet as a file: one header line ("dribo-sprites 1 <width> <height>
// <cells>") and then the RGBA pixels, rows from the top, uncompressed so that reading it back
// costs little more than a copy.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

#include "engine/render/sprite_sheet.h"

namespace engine {

namespace {

constexpr int kFormat = 1;

std::string Header(int width, int height, std::size_t cells) {
  return "dribo-sprites " + std::to_string(kFormat) + " " + std::to_string(width) + " " +
         std::to_string(height) + " " + std::to_string(cells) + "\n";
}

struct Closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, Closer>;

}  // namespace

std::optional<SpriteSheet> ReadSpriteSheet(const std::string& file, int width, std::string& error) {
  error.clear();
  File in(std::fopen(file.c_str(), "rb"));
  if (!in) {
    if (errno != ENOENT) error = "cannot open '" + file + "': " + std::strerror(errno);
    return std::nullopt;
  }
  SpriteSheet sheet = SpriteSheet::Placed(width);
  const std::string expected = Header(width, sheet.height_, sheet.regions_.size());
  std::string header(expected.size(), '\0');
  if (std::fread(header.data(), 1, header.size(), in.get()) != header.size() ||
      !header.starts_with("dribo-sprites ")) {
    error = "'" + file + "' is not a sprite sheet";
    return std::nullopt;
  }
  if (header != expected) return std::nullopt;  // another width, sprite list or format
  // The file holds every pixel, so nothing is painted or filled first.
  sheet.pixels_.resize(static_cast<std::size_t>(sheet.width_) * sheet.height_ * 4);
  if (std::fread(sheet.pixels_.data(), 1, sheet.pixels_.size(), in.get()) != sheet.pixels_.size() ||
      std::fgetc(in.get()) != EOF) {
    error = "'" + file + "' is cut short or too long";
    return std::nullopt;
  }
  return sheet;
}

bool WriteSpriteSheet(const SpriteSheet& sheet, const std::string& file, std::string& error) {
  const std::string header = Header(sheet.Width(), sheet.Height(), sheet.Regions().size());
  errno = 0;
  File out(std::fopen(file.c_str(), "wb"));
  bool written = out && std::fwrite(header.data(), 1, header.size(), out.get()) == header.size() &&
                 std::fwrite(sheet.Pixels().data(), 1, sheet.Pixels().size(), out.get()) ==
                     sheet.Pixels().size() &&
                 std::fflush(out.get()) == 0;
  const int failure = errno;
  if (out && std::fclose(out.release()) != 0) written = false;
  if (!written) {
    error = "cannot write '" + file + "': " + std::strerror(failure != 0 ? failure : errno);
  }
  return written;
}

}  // namespace engine
