// A headless engine with the game's real shell scene (application object, canvas, toast host,
// shared resources), stepped by hand at a fixed frame time, with a capturing log that must hold no
// error at the end of a test. The bridge gets a RecordingPlatform over `calls`, or the platform a
// derived fixture makes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "hosts/desktop/headless_game.h"
#include "scene/shell_scene.h"
#include "support/recording_platform.h"

namespace dribo::testing {

inline constexpr float kShellFrame = 1.0f / 60.0f;

class ShellFixture : public ::testing::Test {
 protected:
  using PlatformMaker = std::function<std::unique_ptr<KorvaBridgePlatform>(engine::Engine&)>;

  ShellFixture() : ShellFixture(nullptr) {}
  /// `makePlatform` (when given) makes the bridge's platform once the engine exists.
  explicit ShellFixture(const PlatformMaker& makePlatform)
      : scratch(engine), dataFolder(scratch.Folder()) {
    engine.GetLog().SetCapture(true);
    engine.GetLog().SetEcho(false);
    shell = scene::BuildShell(
        engine, makePlatform ? makePlatform(engine) : std::make_unique<RecordingPlatform>(calls));
  }

  /// Every test ends without an error or exception in the log unless it allows them.
  void TearDown() override {
    if (allowErrors) return;
    for (const engine::LogEntry& entry : engine.GetLog().Entries()) {
      EXPECT_TRUE(entry.level != engine::LogLevel::kError &&
                  entry.level != engine::LogLevel::kException)
          << entry.text;
    }
  }

  /// Runs whole frames until about `seconds` of real time have passed.
  void RunFor(float seconds) {
    const int frames = static_cast<int>(seconds / kShellFrame + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Frame(kShellFrame);
  }

  int LogCount(engine::LogLevel level) {
    int n = 0;
    for (const auto& entry : engine.GetLog().Entries()) n += entry.level == level ? 1 : 0;
    return n;
  }

  /// Set by a test that logs errors on purpose; the log is then not checked at its end.
  bool allowErrors = false;
  PlatformCalls calls;  // outlives the engine, whose bridge owns the platform
  engine::Engine engine;
  // Stored values of one test never reach another, even when several run in one process.
  desktop::ScratchPreferences scratch;
  const std::filesystem::path dataFolder;
  scene::Shell shell;
};

}  // namespace dribo::testing
