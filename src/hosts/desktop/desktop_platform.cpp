#include "hosts/desktop/desktop_platform.h"

#include "engine/core/engine.h"

namespace dribo::desktop {

void DesktopPlatform::InitSdk() {
  engine_.GetLog().Info("host: InitSdk");
}

void DesktopPlatform::AppGameExit() {
  engine_.GetLog().Info("host: AppGameExit, leaving the game");
  engine_.RequestQuit();
}

}  // namespace dribo::desktop
