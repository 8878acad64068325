// BM_SceneFrame: one full frame of the loop over 2,000 nodes with two components each.
#include <benchmark/benchmark.h>

#include "bench_frame.h"
#include "engine/core/engine.h"

namespace {

/// Turns its node a little every frame.
class Spinner : public engine::Component {
 public:
  void Update() override {
    engine::Node& node = GetNode();
    node.SetLocalRotation(node.LocalRotation() + 90.0f * GetEngine().GetTime().DeltaTime());
  }
};

/// Reads its node's world position after every frame, as a follower would.
class Tracker : public engine::Component {
 public:
  void LateUpdate() override { sum += GetNode().Position().x; }
  float sum = 0.0f;
};

void BM_SceneFrame(benchmark::State& state) {
  engine::Engine engine;
  engine.GetLog().SetEcho(false);
  engine::Scene& scene = engine.GetScene();
  constexpr int kRoots = 200;
  constexpr int kChildrenPerRoot = 9;  // 200 x (1 + 9) = 2,000 nodes
  for (int r = 0; r < kRoots; ++r) {
    engine::Node* root = scene.CreateNode("root");
    root->SetLocalPosition({static_cast<float>(r), 0.0f, 0.0f});
    root->AddComponent<Spinner>();
    root->AddComponent<Tracker>();
    for (int c = 0; c < kChildrenPerRoot; ++c) {
      engine::Node* child = scene.CreateNode("child", root);
      child->SetLocalPosition({0.5f, static_cast<float>(c), 0.0f});
      child->AddComponent<Spinner>();
      child->AddComponent<Tracker>();
    }
  }
  for (int i = 0; i < 10; ++i) engine.Frame(bench::kFrameSeconds);

  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    engine.Frame(bench::kFrameSeconds);
  }
  bench::ReportAllocations(state, before);
  state.counters["nodes"] = kRoots * (1 + kChildrenPerRoot);
}
BENCHMARK(BM_SceneFrame);

}  // namespace
