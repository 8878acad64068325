/*
 * Ties a recording to one run: the constructor picks a path and opens a recorder there, and Finish
 * decides what becomes of the file. A null recorder_ means nothing is being recorded, because
 * there was no path, opening failed or Finish has already run. ownFile_ remembers that the path
 * was picked here rather than given, which decides later whether the file may be removed or moved.
 */
#include "hosts/desktop/run_recording.h"

#include <random>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "hosts/desktop/desktop_analytics.h"
#include "replay/best_game.h"

namespace dribo::desktop {

std::uint64_t FreshSeed() {
  std::random_device device;
  return std::uint64_t{device()} << 32 | device();
}

RunRecording::RunRecording(engine::Engine& engine, const Settings& settings)
    : engine_(engine), playerData_(settings.playerData) {
  std::filesystem::path path = settings.path;
  // Stays empty unless the run keeps the player's data, which switches off both the fallback path
  // below and the keeping of best games.
  const std::filesystem::path folder =
      settings.playerData ? engine.Get<engine::Preferences>().Folder() : std::filesystem::path();
  if (path.empty() && !folder.empty()) {
    path = folder / kRunFile;
    ownFile_ = true;
  }
  if (path.empty()) return;
  replay::Header header;
  header.version = std::string(replay::GameVersion());
  header.seed = settings.seed;
  header.screenWidth = engine.GetScreen().Width();
  header.screenHeight = engine.GetScreen().Height();
  header.autoplayGames = settings.autoplayGames;
  header.autoplaySeed = settings.autoplaySeed;
  std::string error;
  recorder_ = replay::Recorder::Open(engine, path, header, error);
  if (recorder_ == nullptr) {
    engine.GetLog().Error("Replay: {}; this run is not recorded", error);
    return;
  }
  if (!folder.empty()) recorder_->KeepBestGames(replay::BestGamePath(engine));
}

RunRecording::~RunRecording() {
  // Finishing builds paths and log lines, which can fail only for want of memory; the destructor
  // must not throw, so the run then ends without deciding about its recording.
  try {
    Finish();
  } catch (...) {
  }
}

void RunRecording::Finish() {
  if (recorder_ == nullptr) return;
  recorder_->Close();
  const std::filesystem::path path = recorder_->Path();
  // With the recorder gone a second call returns at once, so the destructor does nothing after an
  // explicit Finish. The path is copied first because it comes from the recorder.
  recorder_.reset();
  std::error_code error;
  const int errors = engine_.GetLog().ErrorCount();
  if (errors == 0) {
    if (ownFile_) std::filesystem::remove(path, error);
    return;
  }
  const std::filesystem::path folder = engine_.Get<engine::Preferences>().Folder();
  if (!playerData_ || folder.empty()) return;
  const std::filesystem::path kept =
      folder / ("error-" + UtcNow("%Y%m%dT%H%M%SZ") + ".dribo-replay");
  // A file picked here is moved, so no run file stays behind; one the caller named must remain
  // where it was asked for, so it is copied.
  if (ownFile_) {
    std::filesystem::rename(path, kept, error);
  } else {
    std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing,
                               error);
  }
  if (error) {
    engine_.GetLog().Warning(
        "Replay: this run logged {} error(s); its recording {} could not be "
        "kept: {}",
        errors, path.string(), error.message());
    return;
  }
  engine_.GetLog().Info("Replay: this run logged {} error(s); its recording is kept at {}", errors,
                        kept.string());
}

}  // namespace dribo::desktop
