// Pointer hit-testing of the UI: the topmost graphic under a screen point. Canvases are asked
// topmost first (the reverse of their drawing order, canvas.h); inside a canvas a node's children
// lie above the node and later siblings above earlier ones. A graphic is hit when it is enabled,
// its node active, raycastTarget set and its screen rectangle contains the point (edges included;
// its colour and alpha do not matter). An enabled CanvasGroup with blocksRaycasts false lets hits
// through everything below it. A disabled canvas below another canvas catches nothing.
// Needs: the scene and the canvas layout.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Canvas;
class Graphic;
class Scene;

namespace ui {

/// The topmost graphic at `screenPosition` (pixels, origin lower left), or nullptr. `scratch` is
/// working room the caller may keep between calls so that repeated tests allocate nothing.
Graphic* RaycastGraphics(const Scene& scene, Vec2 screenPosition, std::vector<Canvas*>& scratch);

}  // namespace ui

}  // namespace engine
