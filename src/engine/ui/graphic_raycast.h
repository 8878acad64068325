// GraphicRaycaster: pointer hit-testing of the UI, the topmost graphic under a screen point.
// Canvases are asked topmost first (the reverse of their drawing order, canvas.h); inside a canvas
// a node's children lie above the node and later siblings above earlier ones. A graphic is hit
// when it is enabled, its node active, raycastTarget set and its screen rectangle contains the
// point (edges included; its colour, tint and alpha do not matter). An enabled CanvasGroup with
// blocksRaycasts false lets hits through everything below it. A canvas below another canvas is
// asked on its own; disabled, it catches nothing.
// Needs: the scene and the canvas layout.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class Node;
class Scene;

class GraphicRaycaster {
 public:
  /// The topmost graphic at `screenPosition` (pixels, origin lower left), or nullptr. Repeated
  /// calls allocate nothing once the scene's kinds of components have been seen.
  Graphic* Raycast(const Scene& scene, Vec2 screenPosition);

 private:
  enum class Kind : std::uint8_t { kOther, kGraphic, kGroup, kCanvas, kRect };
  // What the hit test needs of one node, found in one pass over its components.
  struct Parts {
    const RectTransform* rect = nullptr;
    Graphic* target = nullptr;     // the last enabled graphic that catches hits
    bool hasCanvas = false;        // a canvas of its own: asked apart, not as part of its parent's
    bool letsHitsThrough = false;  // an enabled group with blocksRaycasts false
  };

  // What a component is for the hit test, decided once per dynamic type (a hit test visits every
  // component of every active UI node, and dynamic casts across the handler interfaces are slow).
  Kind KindOf(const Component& component);
  Parts PartsOf(const Node& node);
  Graphic* TopmostIn(const Node& node, const Parts& parts, const ui::RectPlacement& placed,
                     float scale, Vec2 point);

  std::vector<Canvas*> canvases_;
  std::unordered_map<const std::type_info*, Kind> kinds_;
};

}  // namespace engine
