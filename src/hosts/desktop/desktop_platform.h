// The desktop's answer to the host SDK: each request is logged, and the ones a desktop can carry
// out are carried out (exit ends the program's loop).
#pragma once

#include "bridge/korva_bridge_platform.h"

namespace engine {
class Engine;
}

namespace dribo::desktop {

class DesktopPlatform final : public KorvaBridgePlatform {
 public:
  explicit DesktopPlatform(engine::Engine& engine) : engine_(engine) {}

  void InitSdk() override;
  void AppGameExit() override;

 private:
  engine::Engine& engine_;
};

}  // namespace dribo::desktop
