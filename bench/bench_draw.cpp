// BM_DrawFrame: one frame of a game-sized scene drawn by the real backend on SDL's software
// renderer (720 x 1280, no display): 63 blocks with number labels, 200 moving balls with trails
// and a UI canvas with a dozen images and a dozen labels. BM_DrawFrameHeadless runs the same
// scene with no backend attached, so the pair shows what drawing costs.
// Run: build/bench/dribo-bench --benchmark_filter=DrawFrame
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "bench_frame.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/color.h"
#include "engine/render/render_backend.h"
#include "engine/render/sprite_names.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/render_target.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

/// Moves its node round a circle, as a bouncing ball keeps moving.
class Orbit : public engine::Component {
 public:
  Orbit(engine::Vec2 centre, float phase) : centre_(centre), phase_(phase) {}
  void Update() override {
    phase_ += 3.0f * GetEngine().GetTime().DeltaTime();
    GetNode().SetLocalPosition(
        {centre_.x + 0.6f * std::cos(phase_), centre_.y + 0.6f * std::sin(phase_), 0.0f});
  }

 private:
  engine::Vec2 centre_;
  float phase_;
};

void BuildScene(engine::Engine& engine) {
  engine::Scene& scene = engine.GetScene();
  engine::Node* cameraNode = scene.CreateNode("Main Camera");
  cameraNode->SetLocalPosition({0.0f, 0.0f, -10.0f});
  cameraNode->AddComponent<engine::Camera>()->orthographicSize = 6.4f;

  const char* shapes[] = {engine::sprites::kSquare, engine::sprites::kCircle,
                          engine::sprites::kTriangle, engine::sprites::kPentagon,
                          engine::sprites::kHexagon};
  engine::Node* field = scene.CreateNode("field");
  for (int i = 0; i < 63; ++i) {
    engine::Node* block = scene.CreateNode("ItemBlock", field);
    block->SetLocalPosition({-3.0f + (i % 7) * 1.0f, -4.0f + (i / 7) * 1.0f, 0.0f});
    block->SetLocalRotation(static_cast<float>(i * 37 % 360 - 180));
    auto* sprite = block->AddComponent<engine::SpriteRenderer>(shapes[i % 5]);
    sprite->size = {0.85f, 0.85f};
    sprite->color = engine::ColorFromHsv(static_cast<float>(i) / 63.0f, 1.0f, 1.0f);
    engine::Node* label = scene.CreateNode("txtLife", block);
    label->SetRotation(0.0f);
    auto* text = label->AddComponent<engine::TextLabel>(std::to_string(i * 13 + 1));
    text->fontSize = 0.35f;
    text->sortingOrder = 1;
  }
  engine::Node* balls = scene.CreateNode("balls");
  for (int i = 0; i < 200; ++i) {
    engine::Node* ball = scene.CreateNode("DriboDot", balls);
    ball->AddComponent<Orbit>(engine::Vec2{-3.0f + (i % 20) * 0.3f, -5.0f + (i / 20) * 1.0f},
                              static_cast<float>(i));
    auto* sprite = ball->AddComponent<engine::SpriteRenderer>(engine::sprites::kBall);
    sprite->size = {0.2f, 0.2f};
    sprite->sortingOrder = 3;
    engine::Node* trailNode = scene.CreateNode("trail", ball);
    auto* trail = trailNode->AddComponent<engine::TrailRenderer>();
    trail->time = 0.24f;
    trail->startWidth = 0.2f;
    trail->minVertexDistance = 0.05f;
    trail->sortingOrder = 2;
  }

  engine::Node* canvas = scene.CreateNode("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  const char* icons[] = {engine::sprites::kIconPause, engine::sprites::kIconSettings,
                         engine::sprites::kIconHelp, engine::sprites::kIconLeaderboard};
  for (int i = 0; i < 12; ++i) {
    engine::Node* button = scene.CreateNode("btn", canvas);
    auto* rect = button->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    rect->sizeDelta = {100.0f, 60.0f};
    button->SetLocalPosition({70.0f + (i % 6) * 115.0f, -60.0f - (i / 6) * 80.0f, 0.0f});
    auto* image = button->AddComponent<engine::Image>();
    if (i % 2 == 0) {
      image->SetSprite(engine::sprites::kRoundedRect);
      image->sliced = true;
    } else {
      image->SetSprite(icons[i % 4]);
    }
    engine::Node* caption = scene.CreateNode("lbl", button);
    auto* captionRect = caption->AddComponent<engine::RectTransform>();
    captionRect->anchorMin = {0.0f, 0.0f};
    captionRect->anchorMax = {1.0f, 1.0f};
    captionRect->sizeDelta = {0.0f, 0.0f};
    auto* text = caption->AddComponent<engine::Text>();
    text->SetText(i == 0 ? "00:59" : std::to_string(1234 * i));
    text->fontSize = 28.0f;
    text->SetColor({0.1f, 0.1f, 0.1f, 1.0f});
  }
}

/// Argument 0: the frame lands on a 720 x 1280 surface. Argument 1: the same frame is built for
/// 720 x 1280 but lands on an 8 x 8 surface, so SDL clips away nearly all its pixel filling:
/// what is left is the engine's building and submitting.
void BM_DrawFrame(benchmark::State& state) {
  engine::Engine engine;
  engine.GetLog().SetEcho(false);
  engine.GetScreen().SetSize(kWidth, kHeight);
  const bool tiny = state.range(0) == 1;
  auto target =
      engine::OffscreenTarget::Create(tiny ? 8 : kWidth, tiny ? 8 : kHeight, engine.GetLog());
  if (target == nullptr) {
    state.SkipWithError("no software renderer");
    return;
  }
  engine::RenderBackend backend(engine, target->Sdl());
  BuildScene(engine);
  for (int i = 0; i < 30; ++i) {  // trails fill up, glyphs are cached
    engine.Frame(bench::kFrameSeconds);
    target->Present();
  }

  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    engine.Frame(bench::kFrameSeconds);
    target->Present();
  }
  bench::ReportAllocations(state, before);
  state.counters["draw_calls"] = backend.LastFrame().drawCalls;
  state.counters["triangles"] = backend.LastFrame().triangles;
}
BENCHMARK(BM_DrawFrame)->ArgName("submit_only")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DrawFrameHeadless(benchmark::State& state) {
  engine::Engine engine;
  engine.GetLog().SetEcho(false);
  engine.GetScreen().SetSize(kWidth, kHeight);
  BuildScene(engine);
  for (int i = 0; i < 30; ++i) engine.Frame(bench::kFrameSeconds);
  const auto before = bench::AllocationCount();
  for (auto _ : state) engine.Frame(bench::kFrameSeconds);
  bench::ReportAllocations(state, before);
}
BENCHMARK(BM_DrawFrameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
