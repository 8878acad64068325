#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/extension.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// Screen pixels per canvas unit in double precision; 0 when the input cannot give one.
double ScaleOf(const CanvasScaler& scaler, Vec2 screen) {
  const Vec2 reference = scaler.referenceResolution;
  if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) {
    return 0.0;
  }
  const double byWidth = static_cast<double>(screen.x) / reference.x;
  const double byHeight = static_cast<double>(screen.y) / reference.y;
  const float match = scaler.matchWidthOrHeight;
  // NaN and values below 0 count as 0; the ends are plain ratios so that the matched side of the
  // canvas comes out exactly as the reference's.
  if (!(match > 0.0f)) return byWidth;
  if (match >= 1.0f) return byHeight;
  return std::exp2(std::log2(byWidth) + (std::log2(byHeight) - std::log2(byWidth)) * match);
}

Vec2 ScreenSize(const Component& component) {
  const Screen& screen = component.GetEngine().GetScreen();
  return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

int Depth(const Node& node) {
  int depth = 0;
  for (const Node* n = node.Parent(); n != nullptr; n = n->Parent()) ++depth;
  return depth;
}

/// The live canvases that are active and enabled, in the order they became so.
class CanvasList : public EngineExtension {
 public:
  explicit CanvasList(Engine& /*engine*/) {}
  std::vector<Canvas*> canvases;
};

}  // namespace

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
  const double scale = ScaleOf(*this, screen);
  return scale > 0.0 ? static_cast<float>(scale) : 1.0f;
}

Vec2 CanvasScaler::CanvasSizeFor(Vec2 screen) const {
  const double scale = ScaleOf(*this, screen);
  if (!(scale > 0.0)) return screen;
  return {static_cast<float>(screen.x / scale), static_cast<float>(screen.y / scale)};
}

float Canvas::ScaleFactor() const {
  const CanvasScaler* scaler = GetNode().GetComponent<CanvasScaler>();
  if (scaler == nullptr) return 1.0f;
  return scaler->ScaleFactorFor(ScreenSize(*this));
}

void Canvas::OnEnable() {
  GetEngine().Get<CanvasList>().canvases.push_back(this);
}

void Canvas::OnDisable() {
  std::erase(GetEngine().Get<CanvasList>().canvases, this);
}

Rect Canvas::CanvasRect() const {
  const Vec2 screen = ScreenSize(*this);
  const CanvasScaler* scaler = GetNode().GetComponent<CanvasScaler>();
  const Vec2 size = scaler != nullptr ? scaler->CanvasSizeFor(screen) : screen;
  return {0.0f, 0.0f, size.x, size.y};
}

namespace ui {

bool BeforeInSceneOrder(const Node& a, const Node& b) {
  const Node* x = &a;
  const Node* y = &b;
  int dx = Depth(a);
  int dy = Depth(b);
  // Lift the deeper one to the other's depth; if it lands on the other, that one is its ancestor.
  for (; dx > dy; --dx) x = x->Parent();
  for (; dy > dx; --dy) y = y->Parent();
  if (x == y) return Depth(a) < Depth(b);
  while (x->Parent() != y->Parent()) {
    x = x->Parent();
    y = y->Parent();
  }
  return x->SiblingIndex() < y->SiblingIndex();
}

void CanvasesInDrawOrder(const Scene& scene, std::vector<Canvas*>& out) {
  const CanvasList* list = scene.GetEngine().Find<CanvasList>();
  out.clear();
  if (list == nullptr) return;
  // Insertion sort: there are few canvases, it is stable and it needs no extra room.
  for (Canvas* canvas : list->canvases) {
    auto at = out.end();
    while (at != out.begin()) {
      const Canvas* before = *(at - 1);
      const bool after = before->sortingOrder < canvas->sortingOrder ||
                         (before->sortingOrder == canvas->sortingOrder &&
                          BeforeInSceneOrder(before->GetNode(), canvas->GetNode()));
      if (after) break;
      --at;
    }
    out.insert(at, canvas);
  }
}

}  // namespace ui

}  // namespace engine
