// KorvaBridgePlatform: what performs the host SDK's requests on one platform (the phone's Java
// host, or the desktop). The bridge owns one and forwards every request to it.
#pragma once

namespace dribo {

class KorvaBridgePlatform {
 public:
  virtual ~KorvaBridgePlatform() = default;
  KorvaBridgePlatform(const KorvaBridgePlatform&) = delete;
  KorvaBridgePlatform& operator=(const KorvaBridgePlatform&) = delete;

  /// Starts the host SDK; called once at start-up.
  virtual void InitSdk() = 0;
  /// The player wants to leave the game; what follows is the host's.
  virtual void AppGameExit() = 0;

 protected:
  KorvaBridgePlatform() = default;
};

}  // namespace dribo
