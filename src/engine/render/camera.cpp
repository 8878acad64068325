/*
 * Converts between world positions and screen pixels for orthographic and perspective cameras.
 * View() gathers the node's transform, the screen size and the lens settings into a CameraView,
 * and the point conversions run on that snapshot: subtract the eye, turn by minus the rotation,
 * scale to pixels and add the screen centre, or the same steps backwards. Each conversion called
 * on Camera builds a fresh view, so code with many points to convert can take View() once. Awake
 * registers the camera with RenderWorld and the destructor removes it.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/render_world.h"

namespace engine {

namespace {
// Keeps the perspective division finite for points at or behind the eye.
constexpr float kNearestDistance = 1e-4f;
}

float CameraView::PixelsPerUnit(float distance) const {
  return orthographic ? scale : scale / std::max(distance, kNearestDistance);
}

Vec3 CameraView::WorldToScreen(Vec3 world) const {
  const float dx = world.x - eye.x;
  const float dy = world.y - eye.y;
  const float distance = world.z - eye.z;
  // Into the camera's frame: turn by minus its rotation.
  const float vx = dx * cos + dy * sin;
  const float vy = -dx * sin + dy * cos;
  const float ppu = PixelsPerUnit(distance);
  return {screenCentre.x + vx * ppu, screenCentre.y + vy * ppu, distance};
}

Vec3 CameraView::ScreenToWorld(Vec3 screen) const {
  const float ppu = PixelsPerUnit(screen.z);
  const float vx = (screen.x - screenCentre.x) / ppu;
  const float vy = (screen.y - screenCentre.y) / ppu;
  return {eye.x + vx * cos - vy * sin, eye.y + vx * sin + vy * cos, eye.z + screen.z};
}

// world_ is left null, because the copy is not registered until its own Awake runs.
Camera::Camera(const Camera& other)
    : Component(other),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      fieldOfView(other.fieldOfView),
      backgroundColor(other.backgroundColor),
      isMain(other.isMain) {}

Camera::~Camera() {
  if (world_ != nullptr) world_->RemoveCamera(*this);
}

void Camera::Awake() {
  GetEngine().Get<RenderWorld>().AddCamera(*this);
}

Vec2 Camera::ScreenSize() const {
  const Screen& screen = GetEngine().GetScreen();
  return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

float Camera::Aspect() const {
  const Vec2 size = ScreenSize();
  return size.y > 0.0f ? size.x / size.y : 1.0f;
}

CameraView Camera::View() const {
  const Node& node = GetNode();
  const Vec2 size = ScreenSize();
  CameraView view;
  view.eye = node.Position();
  const float radians = node.Rotation() * kDegToRad;
  view.cos = std::cos(radians);
  view.sin = std::sin(radians);
  view.screenCentre = {size.x * 0.5f, size.y * 0.5f};
  view.orthographic = orthographic;
  // Half the visible height: in world units (orthographic) or per unit of distance.
  float halfHeight = orthographicSize;
  if (!orthographic) {
    // The clamp keeps the tangent positive and finite. At 60 degrees, tan 30 is 0.577, so a screen
    // 1080 pixels high gets a scale of about 935.
    halfHeight = std::tan(std::clamp(fieldOfView, 1e-3f, 179.0f) * kDegToRad * 0.5f);
  }
  // A zero or negative size cannot be shown; draw at one pixel per unit instead of dividing by 0.
  view.scale = halfHeight > 0.0f ? size.y / (2.0f * halfHeight) : 1.0f;
  return view;
}

float Camera::PixelsPerUnit(float distance) const {
  return View().PixelsPerUnit(distance);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return View().WorldToScreen(world);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return View().ScreenToWorld(screen);
}

}  // namespace engine
