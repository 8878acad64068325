#include "game/flow/res_dribo.h"

namespace dribo {

ResDribo* ResDribo::instance_ = nullptr;

ResDribo::~ResDribo() {
  // The registry's handles resolve through this scene; the next scene registers its own.
  if (instance_ == this) instance_ = nullptr;
}

void ResDribo::Awake() {
  instance_ = this;
}

}  // namespace dribo
