// What a game over costs the desktop host on disk, beside the preferences save it already makes:
// BM_LeaderboardUpload  one result onto a full board of ten, saved (temporary file, flush, rename)
// BM_PreferencesSave    the three stored values saved the same way (the best score's own save).
// Both write into a fresh folder under the system's temporary folder, removed afterwards.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/platform/preferences_file.h"
#include "hosts/common/local_leaderboard.h"

namespace {

namespace fs = std::filesystem;

/// A new empty folder, removed when the holder goes.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "dribo-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

void BM_LeaderboardUpload(benchmark::State& state) {
  ScratchFolder folder;
  engine::Engine engine;
  engine.GetLog().SetEcho(false);
  dribo::hosts::LocalLeaderboard boards(
      engine.GetLog(), engine::MakeDiskPreferencesFile(folder.Path() / "leaderboard.json"));
  for (std::int32_t score = 1000; score < 1010; ++score) boards.Upload("", score, "2026-12-24");
  std::int32_t score = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(boards.Upload("", 1000 + score % 20, "2026-12-24 21:05"));
    ++score;
  }
}
BENCHMARK(BM_LeaderboardUpload)->Unit(benchmark::kMicrosecond);

void BM_PreferencesSave(benchmark::State& state) {
  ScratchFolder folder;
  engine::Engine engine;
  engine.GetLog().SetEcho(false);
  engine::Preferences& prefs = engine.Get<engine::Preferences>();
  prefs.SetPath(folder.Path() / "prefs.json");
  prefs.SetFloat("SoundVol", 1.0f);
  prefs.SetFloat("MusicVol", 1.0f);
  int best = 0;
  for (auto _ : state) {
    prefs.SetInt("DriboScoreBest", ++best);
    benchmark::DoNotOptimize(prefs.Save());
  }
}
BENCHMARK(BM_PreferencesSave)->Unit(benchmark::kMicrosecond);

}  // namespace
