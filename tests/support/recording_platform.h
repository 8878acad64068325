// A host platform for tests: counts the requests that reach it and lets a test look at the scene
// at the moment a request arrives.
#pragma once

#include <functional>

#include "bridge/korva_bridge_platform.h"

namespace dribo::testing {

struct PlatformCalls {
  int initSdk = 0;
  int appGameExit = 0;
};

class RecordingPlatform final : public KorvaBridgePlatform {
 public:
  /// `calls` must outlive the platform (the bridge owns the platform; the test owns `calls`).
  explicit RecordingPlatform(PlatformCalls& calls) : calls_(calls) {}

  /// Runs inside AppGameExit, before it returns.
  std::function<void()> onAppGameExit;

  void InitSdk() override { ++calls_.initSdk; }
  void AppGameExit() override {
    ++calls_.appGameExit;
    if (onAppGameExit) onAppGameExit();
  }

 private:
  PlatformCalls& calls_;
};

}  // namespace dribo::testing
