// A headless engine for UI helper tests: the log is captured, frames are stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/node.h"

namespace dribo::testing {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() {
    engine.GetLog().SetCapture(true);
    engine.GetLog().SetEcho(false);
  }

  engine::Node* MakeNode(std::string name, engine::Node* parent = nullptr) {
    return engine.GetScene().CreateNode(std::move(name), parent);
  }

  /// Runs frames until `seconds` of real time have passed.
  void RunFor(float seconds) {
    const int frames = static_cast<int>(seconds / kFrameSeconds + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(kFrameSeconds);
  }

  engine::Engine engine;
};

}  // namespace dribo::testing
