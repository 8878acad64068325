// BM_BroadcastTrail: one TrailEnable broadcast to 50 ball listeners (a full volley's balls).
// BM_TrailListenerAddRemove: one ball's listener added and removed again among the other 49
// (kBatch of them per iteration; allocs_per_frame is per iteration).
#include <benchmark/benchmark.h>

#include "bench_frame.h"
#include "core/event_mgr.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"

namespace {

class TrailBall final : public engine::Component {
 public:
  bool trail = false;
  void SwitchTrail(bool enabled) { trail = enabled; }
};

constexpr int kBalls = 50;

// Registers one listener per ball and returns the last ball, which the callers use as their sample
// or as the listener to remove.
TrailBall* AddBalls(engine::Engine& engine) {
  TrailBall* last = nullptr;
  for (int i = 0; i < kBalls; ++i) {
    last = engine.GetScene().CreateNode("ball")->AddComponent<TrailBall>();
    dribo::EventMgr::ARTrailEnable({last, &TrailBall::SwitchTrail});
  }
  return last;
}

void BM_BroadcastTrail(benchmark::State& state) {
  engine::Engine engine;
  engine.GetLog().SetEcho(false);
  TrailBall* ball = AddBalls(engine);
  bool value = false;
  // Read after the setup, so creating the nodes and registering the listeners stays out of the
  // reported allocations.
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    // Flipping first means each broadcast changes the flags, which start false, instead of storing
    // the value they already hold.
    value = !value;
    dribo::EventMgr::BroadTrail(value);
  }
  bench::ReportAllocations(state, before);
  benchmark::DoNotOptimize(ball->trail);
}
BENCHMARK(BM_BroadcastTrail);

void BM_TrailListenerAddRemove(benchmark::State& state) {
  engine::Engine engine;
  engine.GetLog().SetEcho(false);
  TrailBall* ball = AddBalls(engine);
  // Takes the sample ball out before timing, leaving 49. Each pair below then goes from 49 to 50
  // and back, so every iteration starts from the same state. Removal must name the same object and
  // method as the add.
  dribo::EventMgr::ARTrailEnable({ball, &TrailBall::SwitchTrail}, false);
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    for (int i = 0; i < bench::kBatch; ++i) {
      dribo::EventMgr::ARTrailEnable({ball, &TrailBall::SwitchTrail});
      dribo::EventMgr::ARTrailEnable({ball, &TrailBall::SwitchTrail}, false);
    }
  }
  // Divides by iterations, not pairs: one allocation per pair would show as 64 here.
  bench::ReportAllocations(state, before);
  bench::ReportBatches(state);
}
BENCHMARK(BM_TrailListenerAddRemove);

}  // namespace
