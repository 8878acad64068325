/*
 * Applies a new pixel size as a whole: one bad dimension leaves both stored values untouched.
 */
#include "engine/core/screen.h"

#include "engine/core/log.h"

namespace engine {

bool Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    log_.Warning("Screen: size {}x{} refused, keeping {}x{}", width, height, width_, height_);
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

}  // namespace engine
