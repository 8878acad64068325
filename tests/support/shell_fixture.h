// A headless engine with the game's real shell scene (application object, canvas, toast host,
// shared resources), stepped by hand at a fixed frame time, with a capturing log. The bridge gets
// a RecordingPlatform over `calls`, or the platform a derived fixture makes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "scene/shell_scene.h"
#include "support/recording_platform.h"

namespace dribo::testing {

inline constexpr float kShellFrame = 1.0f / 60.0f;

class ShellFixture : public ::testing::Test {
 protected:
  using PlatformMaker = std::function<std::unique_ptr<KorvaBridgePlatform>(engine::Engine&)>;

  ShellFixture() : ShellFixture(nullptr) {}
  /// `makePlatform` (when given) makes the bridge's platform once the engine exists.
  explicit ShellFixture(const PlatformMaker& makePlatform) {
    engine.GetLog().SetCapture(true);
    engine.GetLog().SetEcho(false);
    // Stored values of one test never reach another, even when several run in one process.
    dataFolder = std::filesystem::temp_directory_path() /
                 ("dribo-shell-" + std::to_string(::getpid()) + "-" + std::to_string(NextId()));
    std::filesystem::create_directories(dataFolder);
    engine.Get<engine::Preferences>().SetPath(dataFolder / "prefs.json");
    shell = scene::BuildShell(
        engine, makePlatform ? makePlatform(engine) : std::make_unique<RecordingPlatform>(calls));
  }

  ~ShellFixture() override {
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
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

  static int NextId() {
    static int id = 0;
    return ++id;
  }

  std::filesystem::path dataFolder;
  PlatformCalls calls;  // outlives the engine, whose bridge owns the platform
  engine::Engine engine;
  scene::Shell shell;
};

}  // namespace dribo::testing
