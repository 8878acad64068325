// HeadlessGame: the game's real scene in a fresh engine with no window, no drawing and no sound
// device, stepped at a fixed 1/60 s per frame as fast as the CPU allows. A seeded game takes its
// identifiers and clock readings from the seed (the same seed plays the same game), and every
// headless game keeps its stored values in a throwaway folder, removed with it, so that runs never
// touch the player's best score. For the autoplay program, tests and benchmarks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "bridge/korva_bridge_platform.h"
#include "engine/core/engine.h"
#include "scene/whole_scene.h"

namespace dribo::desktop {

/// Makes a throwaway folder for stored values and points the engine's preferences into it.
class ScratchPreferences {
 public:
  explicit ScratchPreferences(engine::Engine& engine);
  ~ScratchPreferences();
  ScratchPreferences(const ScratchPreferences&) = delete;
  ScratchPreferences& operator=(const ScratchPreferences&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

struct HeadlessGameSettings {
  int screenWidth = 720;
  int screenHeight = 1280;
  std::optional<std::uint64_t> seed;
  /// Makes the bridge's host platform; the desktop's when empty.
  std::function<std::unique_ptr<KorvaBridgePlatform>(engine::Engine&)> makePlatform;
  /// Keeps the log's lines in memory (Log::Entries) and off standard error.
  bool quietLog = false;
};

class HeadlessGame {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  explicit HeadlessGame(const HeadlessGameSettings& settings);

  engine::Engine& Engine() { return engine_; }
  const scene::BuiltScene& Scene() const { return built_; }
  const std::filesystem::path& DataFolder() const { return prefs_->Folder(); }

  /// Runs one frame of kFrameSeconds.
  void Frame() { engine_.Frame(kFrameSeconds); }
  /// Runs whole frames until about `seconds` of real time have passed.
  void RunFor(float seconds);

 private:
  std::unique_ptr<ScratchPreferences> prefs_;  // declared first: removed after the engine went
  engine::Engine engine_;
  scene::BuiltScene built_;
};

}  // namespace dribo::desktop
