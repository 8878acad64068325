/*
 * Fills an area left to right in shelves; a closed shelf is never revisited, even if it has room.
 */
#include "engine/render/atlas_packer.h"

namespace engine {

ShelfPacker::ShelfPacker(PixelRect area, int gap)
    : area_(area), gap_(gap), cursorX_(area.x + gap), shelfY_(area.y + gap) {}

void ShelfPacker::Reset() {
  cursorX_ = area_.x + gap_;
  shelfY_ = area_.y + gap_;
  shelfHeight_ = 0;
}

std::optional<PixelRect> ShelfPacker::Insert(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  // With area x 0, width 100 and gap 2, two 40-wide pieces land at 2 and 44; a third needs 86 + 40
  // + 2 = 128, so it wraps.
  if (cursorX_ + width + gap_ > area_.x + area_.width) {
    // Next shelf.
    shelfY_ += shelfHeight_ + gap_;
    shelfHeight_ = 0;
    cursorX_ = area_.x + gap_;
  }
  if (cursorX_ + width + gap_ > area_.x + area_.width ||
      shelfY_ + height + gap_ > area_.y + area_.height) {
    return std::nullopt;
  }
  const PixelRect placed{cursorX_, shelfY_, width, height};
  cursorX_ += width + gap_;
  if (height > shelfHeight_) shelfHeight_ = height;
  return placed;
}

}  // namespace engine
