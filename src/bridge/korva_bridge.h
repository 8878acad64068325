// KorvaBridge: the one way the game reaches the host SDK. Its static operations forward each
// request to the platform object of the registered bridge.
#pragma once

#include <memory>

#include "bridge/korva_bridge_platform.h"
#include "engine/core/component.h"

namespace dribo {

class KorvaBridge : public engine::Component {
 public:
  /// `platform` performs the requests; the bridge owns it for its whole life.
  explicit KorvaBridge(std::unique_ptr<KorvaBridgePlatform> platform);
  ~KorvaBridge() override;

  /// The registered bridge: the first one created.
  static KorvaBridge* Instance() { return instance_; }

  std::unique_ptr<KorvaBridgePlatform> plat;

  static void InitSdk();
  static void AppGameExit();

  void Awake() override;

 private:
  static KorvaBridge* instance_;
};

}  // namespace dribo
