/*
 * Both adapters remember the camera's scene value before first overwriting it, then compute from
 * that value on later calls, so repeated adaptations do not accumulate. The orthographic one falls
 * back to the main camera, while the perspective one needs a camera on its own node.
 */
#include "ui/camera_adjust.h"

#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"

namespace dribo {

namespace {
struct ScreenSize {
  float width;
  float height;
};
// The conversion to float keeps later ratios from being integer divisions, where 1280 / 720 would
// give 1.
ScreenSize SizeOf(const engine::Component& component) {
  const engine::Screen& screen = component.GetEngine().GetScreen();
  return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}
}  // namespace

void CameraAdjustO::Adapt() {
  engine::Camera* camera = GetNode().GetComponent<engine::Camera>();
  if (camera == nullptr) camera = GetEngine().Get<engine::RenderWorld>().MainCamera();
  if (camera == nullptr) return;
  if (!sceneSize_) sceneSize_ = camera->orthographicSize;
  const ScreenSize screen = SizeOf(*this);
  // The orthographic size is half the visible height, so half the width times height / width keeps
  // the width fixed. A 720x1600 screen gives 3.6 * 1600 / 720 = 8.
  camera->orthographicSize = camera->Aspect() < ManualWidth / ManualHeight
                                 ? expectedFieldWidth * screen.height / screen.width
                                 : *sceneSize_;
}

void CameraAdjustP::Adapt() {
  engine::Camera* camera = GetNode().GetComponent<engine::Camera>();
  ENGINE_ASSERT(camera != nullptr);
  if (camera == nullptr) {
    GetEngine().GetLog().Error("CameraAdjustP on '{}' needs a camera on its node",
                               GetNode().Name());
    return;
  }
  const ScreenSize screen = SizeOf(*this);
  float h = ManualHeight;
  // On a 1080x2400 screen h becomes 720 / 1080 * 2400 = 1600, and the field of view grows by 1600
  // / 1280 = 1.25.
  if (screen.height / screen.width > ManualHeight / ManualWidth) {
    // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
    h = std::nearbyint(ManualWidth / screen.width * screen.height);
  }
  if (!sceneFieldOfView_) sceneFieldOfView_ = camera->fieldOfView;
  camera->fieldOfView = *sceneFieldOfView_ * (h / ManualHeight);
}

}  // namespace dribo
