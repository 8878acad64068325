#include "bridge/korva_bridge.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace dribo {

KorvaBridge* KorvaBridge::instance_ = nullptr;

KorvaBridge::KorvaBridge(std::unique_ptr<KorvaBridgePlatform> platform)
    : plat(std::move(platform)) {}

KorvaBridge::~KorvaBridge() {
  if (instance_ == this) instance_ = nullptr;
}

void KorvaBridge::Awake() {
  if (instance_ == nullptr) {
    instance_ = this;
  } else if (instance_ != this) {
    GetScene().Destroy(GetNode());  // one bridge per run; the first one stays
  }
}

void KorvaBridge::InitSdk() { instance_->plat->InitSdk(); }

void KorvaBridge::AppGameExit() { instance_->plat->AppGameExit(); }

}  // namespace dribo
