/*
 * The first registry to wake holds the slot; a duplicate's destructor leaves it alone, since only
 * the holder clears it.
 */
#include "ui/res_assets.h"

#include "engine/core/scene.h"

namespace dribo {

ResAssets* ResAssets::instance_ = nullptr;

ResAssets::~ResAssets() {
  if (instance_ == this) instance_ = nullptr;
}

void ResAssets::Awake() {
  if (instance_ == nullptr) {
    instance_ = this;
  } else if (instance_ != this) {
    GetScene().Destroy(GetNode());
  }
}

}  // namespace dribo
