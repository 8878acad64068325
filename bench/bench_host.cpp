// What a game over costs the desktop host on disk, beside the preferences save it already makes:
// BM_LeaderboardUpload  one result onto a full board of ten, saved (temporary file, flush, rename)
// BM_PreferencesSave    the three stored values saved the same way (the best score's own save);
//                       allocs_per_frame is its heap allocations per save.
// Both write into a throwaway folder (ScratchPreferences), removed afterwards.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_frame.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/platform/preferences_file.h"
#include "hosts/common/local_leaderboard.h"
#include "hosts/desktop/headless_game.h"

namespace {

void BM_LeaderboardUpload(benchmark::State& state) {
  engine::Engine engine;
  engine.GetLog().SetEcho(false);
  const dribo::desktop::ScratchPreferences scratch(engine);
  dribo::hosts::LocalLeaderboard boards(
      engine.GetLog(), engine::MakeDiskPreferencesFile(scratch.Folder() / "leaderboard.json"));
  for (std::int32_t score = 1000; score < 1010; ++score) boards.Upload("", score, "2026-12-24");
  std::int32_t score = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(boards.Upload("", 1000 + score % 20, "2026-12-24 21:05"));
    ++score;
  }
}
BENCHMARK(BM_LeaderboardUpload)->Unit(benchmark::kMicrosecond);

void BM_PreferencesSave(benchmark::State& state) {
  engine::Engine engine;
  engine.GetLog().SetEcho(false);
  const dribo::desktop::ScratchPreferences scratch(engine);  // points the preferences into it
  engine::Preferences& prefs = engine.Get<engine::Preferences>();
  prefs.SetFloat("SoundVol", 1.0f);
  prefs.SetFloat("MusicVol", 1.0f);
  int best = 0;
  prefs.SetInt("DriboScoreBest", best);
  prefs.Save();  // the first save sizes what later ones reuse
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    prefs.SetInt("DriboScoreBest", ++best);
    benchmark::DoNotOptimize(prefs.Save());
  }
  bench::ReportAllocations(state, before);
}
BENCHMARK(BM_PreferencesSave)->Unit(benchmark::kMicrosecond);

}  // namespace
