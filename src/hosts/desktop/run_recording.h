// The desktop's recordings: every run with --record writes its file, and a player's run (its own
// stored values, no seed) records beside the preferences on its own, so that its best game can be
// kept ("best-game.dribo-replay") and a run that logs an error leaves its recording beside the
// analytics file for the bug report ("error-<UTC time>.dribo-replay", named in the log).
// Needs the game's scene built into the engine after Start.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "replay/recorder.h"

namespace engine {
class Engine;
}

namespace dribo::desktop {

/// A player's run's own recording beside the preferences, removed after a clean run.
inline constexpr std::string_view kRunFile = "last-run.dribo-replay";

/// A seed from the system's randomness.
std::uint64_t FreshSeed();

class RunRecording {
 public:
  struct Settings {
    std::string path;         // --record; empty: the run's own file when `playerData`
    bool playerData = false;  // the run keeps the player's stored values (not a scratch folder)
    std::uint64_t seed = 0;   // already given to the engine
    int autoplayGames = 0;
    std::uint64_t autoplaySeed = 0;
  };

  /// Starts recording before the scene's first frame (nothing is recorded when neither a path
  /// nor the player's data is given). A file that cannot be written costs one error line.
  RunRecording(engine::Engine& engine, const Settings& settings);
  /// Closes the file; see Finish.
  ~RunRecording();

  /// Notes the frame that ran with `seconds` of real time.
  void AfterFrame(float seconds) {
    if (recorder_ != nullptr) recorder_->AfterFrame(seconds);
  }
  /// Closes the file, keeps it for a bug report when errors were logged, removes the run's own
  /// file after a clean run. Call while the engine stands.
  void Finish();

 private:
  engine::Engine& engine_;
  std::unique_ptr<replay::Recorder> recorder_;
  bool ownFile_ = false;
  bool playerData_ = false;
};

}  // namespace dribo::desktop
