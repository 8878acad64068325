// Helpers shared by the UI toolkit tests: an engine with a quiet, capturing log, builders for
// canvases, rectangles and images, and the pointer gestures a player's input would produce.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace ui_test {

inline constexpr float kFrame = 1.0f / 60.0f;

/// Placement of a rectangle under its parent, in the fields a template would set.
struct RectSpec {
  engine::Vec2 anchorMin{0.5f, 0.5f};
  engine::Vec2 anchorMax{0.5f, 0.5f};
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::Vec2 sizeDelta{100.0f, 100.0f};
  engine::Vec2 position;
};

/// A rectangle of `size` centred on its parent's centre, moved by `position`.
inline RectSpec Centred(engine::Vec2 size, engine::Vec2 position = {}) {
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position};
}
/// A rectangle stretched over its parent, `sizeDelta` added to the parent's size.
inline RectSpec Stretched(engine::Vec2 sizeDelta = {}) {
  return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, sizeDelta, {}};
}
/// A rectangle of `size` whose pivot sits on the anchor point `corner` of its parent.
inline RectSpec Pinned(engine::Vec2 corner, engine::Vec2 size) {
  return {corner, corner, corner, size, {}};
}

using Trace = std::vector<std::string>;

/// Receives every pointer event and writes "<tag>.<Event>" into a trace; the hooks run after.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  using Hook = std::function<void(const engine::PointerEventData&)>;

  Recorder(Trace& trace, std::string tag) : trace_(&trace), tag_(std::move(tag)) {}

  Hook onDown, onUp, onClick, onBeginDrag, onDrag, onEndDrag;
  /// Every event's data, in order.
  std::vector<engine::PointerEventData> seen;

  void OnPointerDown(const engine::PointerEventData& e) override { Note("Down", e, onDown); }
  void OnPointerUp(const engine::PointerEventData& e) override { Note("Up", e, onUp); }
  void OnPointerClick(const engine::PointerEventData& e) override { Note("Click", e, onClick); }
  void OnPointerEnter(const engine::PointerEventData& e) override { Note("Enter", e, {}); }
  void OnPointerExit(const engine::PointerEventData& e) override { Note("Exit", e, {}); }
  void OnBeginDrag(const engine::PointerEventData& e) override {
    Note("BeginDrag", e, onBeginDrag);
  }
  void OnDrag(const engine::PointerEventData& e) override { Note("Drag", e, onDrag); }
  void OnEndDrag(const engine::PointerEventData& e) override { Note("EndDrag", e, onEndDrag); }

 private:
  void Note(const char* event, const engine::PointerEventData& e, const Hook& hook) {
    trace_->push_back(tag_ + "." + event);
    seen.push_back(e);
    if (hook) hook(e);
  }

  Trace* trace_;
  std::string tag_;
};

/// The trace without enter and exit entries (for tests about presses, drags and releases).
inline Trace WithoutHover(const Trace& trace) {
  Trace out;
  for (const std::string& line : trace) {
    if (!line.ends_with(".Enter") && !line.ends_with(".Exit")) out.push_back(line);
  }
  return out;
}

// Members are public so that table cases (lambdas taking the fixture) can reach them.
class UiTest : public ::testing::Test {
 public:
  UiTest() {
    eng.GetLog().SetCapture(true);
    eng.GetLog().SetEcho(false);
  }

  /// A root canvas with a scaler for the 720x1280 reference, matching `match`.
  engine::Canvas* MakeCanvas(std::string name, int sortingOrder = 0, float match = 0.0f) {
    engine::Node* node = scene.CreateNode(std::move(name));
    auto* canvas = node->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    node->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = match;
    return canvas;
  }

  /// A node with a RectTransform under `parent`.
  engine::RectTransform* MakeRect(std::string name, engine::Node* parent, const RectSpec& spec) {
    engine::Node* node = scene.CreateNode(std::move(name), parent);
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->anchorMin = spec.anchorMin;
    rect->anchorMax = spec.anchorMax;
    rect->pivot = spec.pivot;
    rect->sizeDelta = spec.sizeDelta;
    node->SetLocalPosition({spec.position.x, spec.position.y, 0.0f});
    return rect;
  }

  /// A centred square image of `size` canvas units at `position` (offset from the parent's centre).
  engine::Image* MakeImage(std::string name, engine::Node* parent, engine::Vec2 position = {},
                           float size = 100.0f) {
    return MakeRect(std::move(name), parent, Centred({size, size}, position))
        ->GetNode()
        .AddComponent<engine::Image>();
  }

  engine::Input& InputState() { return eng.Get<engine::Input>(); }
  engine::EventSystem& Events() { return eng.Get<engine::EventSystem>(); }

  /// The name of the node a press at `p` would hit, or "" for none.
  std::string HitAt(engine::Vec2 p) {
    engine::Node* hit = Events().Raycast(p);
    return hit != nullptr ? hit->Name() : std::string();
  }

  void Push(engine::PointerPhase phase, engine::Vec2 position, int pointerId = 0) {
    InputState().PushPointer({phase, position, pointerId});
  }
  void Press(engine::Vec2 p, int id = 0) { Push(engine::PointerPhase::kPress, p, id); }
  void Drag(engine::Vec2 p, int id = 0) { Push(engine::PointerPhase::kDrag, p, id); }
  void Release(engine::Vec2 p, int id = 0) { Push(engine::PointerPhase::kRelease, p, id); }

  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i) eng.Frame(kFrame);
  }

  /// Texts of the captured log entries at `level`.
  std::vector<std::string> LogTexts(engine::LogLevel level) {
    std::vector<std::string> out;
    for (const engine::LogEntry& entry : eng.GetLog().Entries()) {
      if (entry.level == level) out.push_back(entry.text);
    }
    return out;
  }

  Trace trace;  // before the engine: components that write into it go first
  engine::Engine eng;
  engine::Scene& scene = eng.GetScene();
};

}  // namespace ui_test
