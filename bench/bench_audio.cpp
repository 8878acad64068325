// BM_AudioPoolFrame: one 60 Hz frame in which three hit sounds start on a pool of sources, each
// on the first source that is not playing (the pattern of a sound manager's pool), on the silent
// backend. BM_AudioPlayStop/{silent,mixer}: the cost of starting and stopping one sound, on the
// silent backend and on SDL_mixer with SDL's dummy driver (the mixer plays in wall time, so a
// frame loop faster than real time would only pile sounds up there). Play and stop are timed
// kBatch pairs at a time (see bench_frame.h); items_per_second counts pairs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <vector>

#include "bench_frame.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace {

// An engine whose audio has the game's sounds, on SDL_mixer when `device`; false when no device.
bool SetUp(engine::Engine& engine, bool device) {
  engine.GetLog().SetEcho(false);
  if (device) ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const bool ready = !device || engine.Get<engine::Audio>().OpenDevice();
  engine.Frame(bench::kFrameSeconds);
  return ready;
}

void BM_AudioPoolFrame(benchmark::State& state) {
  engine::Engine engine;
  SetUp(engine, false);
  engine::Audio& audio = engine.Get<engine::Audio>();
  const engine::AudioClip hit = audio.LoadClip("Sounds/sHit");
  engine::Node* node = engine.GetScene().CreateNode("sounds");
  std::vector<engine::AudioSource*> pool;
  for (int i = 0; i < 8; ++i) pool.push_back(node->AddComponent<engine::AudioSource>());

  auto playOnIdle = [&] {
    for (engine::AudioSource* source : pool) {
      if (!source->IsPlaying()) {
        source->PlayOneShot(hit);
        return;
      }
    }
    pool.push_back(node->AddComponent<engine::AudioSource>());
    pool.back()->PlayOneShot(hit);
  };
  // Warm up until the pool and the channels have their final sizes.
  for (int i = 0; i < 300; ++i) {
    for (int s = 0; s < 3; ++s) playOnIdle();
    engine.Frame(bench::kFrameSeconds);
  }

  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    for (int s = 0; s < 3; ++s) playOnIdle();
    engine.Frame(bench::kFrameSeconds);
  }
  bench::ReportAllocations(state, before);
  state.counters["sources"] = static_cast<double>(pool.size());
  state.counters["channels"] = audio.Backend().ChannelCount();
}
BENCHMARK(BM_AudioPoolFrame);

void BM_AudioPlayStop(benchmark::State& state, bool device) {
  engine::Engine engine;
  if (!SetUp(engine, device)) {
    state.SkipWithError("no sound device");
    return;
  }
  const engine::AudioClip hit = engine.Get<engine::Audio>().LoadClip("Sounds/sHit");
  auto* source = engine.GetScene().CreateNode("source")->AddComponent<engine::AudioSource>();
  for (int i = 0; i < 100; ++i) {
    source->PlayOneShot(hit);
    source->Stop();
  }
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    for (int i = 0; i < bench::kBatch; ++i) {
      source->PlayOneShot(hit);
      benchmark::DoNotOptimize(source->IsPlaying());
      source->Stop();
    }
  }
  bench::ReportAllocations(state, before);
  bench::ReportBatches(state);
}
BENCHMARK_CAPTURE(BM_AudioPlayStop, silent, false);
BENCHMARK_CAPTURE(BM_AudioPlayStop, mixer, true);

}  // namespace
