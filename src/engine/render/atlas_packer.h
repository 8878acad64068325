// ShelfPacker: places rectangles into an area row by row ("shelves"), with a gap between them so
// that filtered sampling never bleeds from one into the next. Used for the sprite and glyph atlas.
#pragma once

#include <optional>

namespace engine {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr bool operator==(const PixelRect&) const = default;
};

class ShelfPacker {
 public:
  /// Packs into `area` (pixels, y down), keeping `gap` pixels between rectangles.
  ShelfPacker(PixelRect area, int gap);

  /// Room for a `width` x `height` rectangle, or nothing when the area is full.
  std::optional<PixelRect> Insert(int width, int height);
  /// Forgets everything placed.
  void Reset();
  /// Rows from the top of the area that are in use.
  int UsedHeight() const { return shelfY_ + shelfHeight_ - area_.y; }

 private:
  PixelRect area_;
  int gap_;
  int cursorX_;
  int shelfY_;
  int shelfHeight_ = 0;
};

}  // namespace engine
