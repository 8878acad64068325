#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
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

void CollectCanvases(const Node& node, std::vector<Canvas*>& out) {
  if (!node.ActiveInHierarchy()) return;
  for (int i = 0; i < node.ComponentCount(); ++i) {
    auto* canvas = dynamic_cast<Canvas*>(node.ComponentAt(i));
    if (canvas != nullptr && canvas->Enabled()) {
      out.push_back(canvas);
      break;
    }
  }
  for (int i = 0; i < node.ChildCount(); ++i) CollectCanvases(*node.Child(i), out);
}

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

Rect Canvas::CanvasRect() const {
  const Vec2 screen = ScreenSize(*this);
  const CanvasScaler* scaler = GetNode().GetComponent<CanvasScaler>();
  const Vec2 size = scaler != nullptr ? scaler->CanvasSizeFor(screen) : screen;
  return {0.0f, 0.0f, size.x, size.y};
}

namespace ui {

void CanvasesInDrawOrder(const Scene& scene, std::vector<Canvas*>& out) {
  out.clear();
  for (int i = 0; i < scene.RootCount(); ++i) CollectCanvases(*scene.Root(i), out);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
}

}  // namespace ui

}  // namespace engine
