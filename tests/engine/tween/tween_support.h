// Shared by the tweening library tests: an engine with a quiet, capturing log, a node to animate,
// and helpers that drive the library directly (game and real time alike) or count log lines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/tween/tween_library.h"

namespace tween_test {

class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() {
    engine.GetLog().SetEcho(false);
    engine.GetLog().SetCapture(true);
  }

  /// One update of `seconds` of both game and real time.
  void Step(float seconds) { tweens.Update(seconds, seconds); }

  /// Completes destruction asked for so far, without advancing any tween.
  void FinishDestruction() { engine.Frame(0.0f); }

  int LogCount(engine::LogLevel level) {
    const auto& entries = engine.GetLog().Entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const auto& e) { return e.level == level; }));
  }

  engine::Engine engine;
  engine::TweenLibrary& tweens = engine.Get<engine::TweenLibrary>();
  engine::Node* node = engine.GetScene().CreateNode("tweened");
};

}  // namespace tween_test
