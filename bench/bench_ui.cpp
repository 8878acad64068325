// BM_UiPointerFrame: one frame of the loop over a canvas of buttons, with the pointer idle (no
// mouse), a still mouse hovering (the event system hit-tests it every frame), or a finger tapping
// a button (press one frame, release the next). Arguments: buttons, mode (0 idle, 1 hover, 2 tap).
#include <benchmark/benchmark.h>

#include "bench_frame.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

void BM_UiPointerFrame(benchmark::State& state) {
  const int buttons = static_cast<int>(state.range(0));
  const int mode = static_cast<int>(state.range(1));
  engine::Engine engine;
  engine.GetLog().SetEcho(false);
  engine::Scene& scene = engine.GetScene();
  engine::Node* root = scene.CreateNode("canvas");
  root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::CanvasScaler>();
  // A grid of 40x40 buttons with a label each, 18 to a row, over the 720x1280 canvas.
  for (int i = 0; i < buttons; ++i) {
    engine::Node* node = scene.CreateNode("btn", root);
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 0.0f};
    rect->sizeDelta = {40.0f, 40.0f};
    node->SetLocalPosition(
        {static_cast<float>(i % 18) * 40.0f, static_cast<float>((i / 18) % 32) * 40.0f, 0.0f});
    node->AddComponent<engine::Image>();
    node->AddComponent<engine::Button>();
    engine::Node* label = scene.CreateNode("lbl", node);
    label->AddComponent<engine::RectTransform>();
    label->AddComponent<engine::Text>()->raycastTarget = false;
  }
  engine::Input& input = engine.Get<engine::Input>();
  engine.Get<engine::EventSystem>();
  const engine::Vec2 target{20.0f, 20.0f};  // the first button, drawn first: the slowest to find
  if (mode == 1) input.PushHover(target);
  for (int i = 0; i < 10; ++i) engine.Frame(bench::kFrameSeconds);

  bool down = false;
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    if (mode == 2) {
      input.PushPointer(
          {down ? engine::PointerPhase::kRelease : engine::PointerPhase::kPress, target, 0});
      down = !down;
    }
    engine.Frame(bench::kFrameSeconds);
  }
  bench::ReportAllocations(state, before);
  state.counters["buttons"] = buttons;
}
BENCHMARK(BM_UiPointerFrame)->ArgsProduct({{100, 1000}, {0, 1, 2}})->ArgNames({"buttons", "mode"});

}  // namespace
