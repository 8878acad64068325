/*
 * Sets up a complete game without a window and steps it frame by frame. The constructor's order
 * matters: log and screen first, then the seed, then a scratch preferences folder, and the scene
 * last, since building it may already use all of these. ScratchPreferences deletes its folder when
 * it is destroyed.
 */
#include "hosts/desktop/headless_game.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <random>
#include <string>
#include <system_error>

#include "engine/platform/entropy.h"
#include "engine/platform/preferences.h"
#include "hosts/desktop/desktop_platform.h"

namespace dribo::desktop {

ScratchPreferences::ScratchPreferences(engine::Engine& engine) {
  static std::atomic<int> made{0};
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  // The process id separates parallel runs and the counter separates games within one run; the
  // random number guards against a leftover folder of an earlier process with the same id. Without
  // a temporary directory the folder goes under the working directory.
  folder_ = (error ? std::filesystem::path(".") : base) /
            ("dribo-scratch-" + std::to_string(::getpid()) + "-" + std::to_string(++made) + "-" +
             std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder_, error);
  if (error)
    engine.GetLog().Error("Scratch preferences: cannot make {}: {}", folder_.string(),
                          error.message());
  engine.Get<engine::Preferences>().SetPath(folder_ / engine::Preferences::kFileName);
}

ScratchPreferences::~ScratchPreferences() {
  // The error-code overload is used because a destructor must not throw; a failed removal just
  // leaves the folder behind.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

HeadlessGame::HeadlessGame(const HeadlessGameSettings& settings) {
  if (settings.quietLog) {
    engine_.GetLog().SetCapture(true);
    engine_.GetLog().SetEcho(false);
  }
  engine_.GetScreen().SetSize(settings.screenWidth, settings.screenHeight);
  // Before anything draws: the game's generator seeds itself from the entropy source.
  if (settings.seed) engine_.Get<engine::EntropySource>().UseSeed(*settings.seed);
  prefs_ = std::make_unique<ScratchPreferences>(engine_);
  auto platform = settings.makePlatform ? settings.makePlatform(engine_)
                                        : std::make_unique<DesktopPlatform>(engine_);
  built_ = scene::BuildScene(engine_, std::move(platform));
}

void HeadlessGame::RunFor(float seconds) {
  // Rounded to the nearest whole frame, so less than half a frame runs none, and a negative time
  // does nothing.
  const int frames = static_cast<int>(std::lround(seconds / kFrameSeconds));
  for (int i = 0; i < frames; ++i) Frame();
}

}  // namespace dribo::desktop
