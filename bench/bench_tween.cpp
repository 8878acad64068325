// BM_TweenFrame: one update of the tweening library with 500 tweens inside 100 endless sequences.
#include <benchmark/benchmark.h>

#include "bench_frame.h"
#include "engine/core/engine.h"
#include "engine/tween/tween_library.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace {

// Builds 100 nodes whose looping sequences move, scale and fade them, then times
// TweenLibrary::Update alone, without the rest of the engine's frame. The allocation count is
// taken after the warm-up, so neither setup nor warm-up enters the reported allocations.
void BM_TweenFrame(benchmark::State& state) {
  engine::Engine engine;
  engine.GetLog().SetEcho(false);
  engine::TweenLibrary& tweens = engine.Get<engine::TweenLibrary>();
  // 5 tweens in each of 100 sequences make 500; a change to the loop below has to be matched here.
  tweens.SetCapacity(500, 100);
  engine::Scene& scene = engine.GetScene();
  float sink = 0.0f;
  for (int i = 0; i < 100; ++i) {
    engine::Node* node = scene.CreateNode("tweened");
    auto* image = node->AddComponent<engine::Image>();
    auto* group = node->AddComponent<engine::CanvasGroup>();
    const float f = static_cast<float>(i);
    engine::Tween seq = tweens.Sequence();
    seq.Append(tweens.Move(node, {f, 1.0f, 0.0f}, 0.5f));
    seq.Append(tweens.Scale(node, {1.2f, 1.2f, 1.0f}, 0.3f));
    seq.Append(tweens.Fade(engine::Ref<engine::Graphic>(image), 0.2f, 0.4f));
    seq.Append(tweens.Fade(engine::Ref<engine::CanvasGroup>(group), 0.5f, 0.4f));
    seq.Append(tweens.Value(0.0f, 10.0f, 0.6f, [&sink](float v) { sink += v; }));
    seq.AppendInterval(0.1f);
    seq.AppendCallback([&sink] { sink += 1.0f; });
    // Endless loops keep the sequences going, so the load does not run out however many iterations
    // are timed.
    seq.SetLoops(engine::kLoopForever);
  }
  // Warm up a few passes so every pooled structure has its final size.
  for (int i = 0; i < 300; ++i) tweens.Update(bench::kFrameSeconds, bench::kFrameSeconds);

  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    tweens.Update(bench::kFrameSeconds, bench::kFrameSeconds);
  }
  bench::ReportAllocations(state, before);
  benchmark::DoNotOptimize(sink);
  state.counters["tweens"] = tweens.TotalCount();
}
BENCHMARK(BM_TweenFrame);

}  // namespace
