// Camera: how the world is seen. An orthographic camera shows a box `orthographicSize` world units
// high above and below its node's position; a perspective camera looks along +z from its node with
// a vertical field of view, so farther points look smaller. The camera turns with its node's
// rotation about z. The scene's main camera draws the world (RenderWorld::MainCamera).
// Screen points are pixels with the origin at the lower-left corner and y up (as engine::Input);
// a screen point's z is the distance in front of the camera along its view axis.
// Needs: the engine's screen size and the RenderWorld extension, which it joins when created.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RenderWorld;

/// A camera's view frozen for one frame: the projection between world and screen.
struct CameraView {
  Vec3 eye;
  float cos = 1.0f;  // of the camera's rotation about z
  float sin = 0.0f;
  Vec2 screenCentre;
  bool orthographic = true;
  /// Orthographic: pixels per world unit. Perspective: pixels per unit of (offset / distance).
  float scale = 1.0f;

  /// Screen pixels per world unit at `distance` in front of the camera.
  float PixelsPerUnit(float distance) const;
  Vec3 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec3 screen) const;
};

class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;

  bool orthographic = true;
  /// Half the visible height in world units (orthographic).
  float orthographicSize = 5.0f;
  /// Vertical field of view in degrees (perspective).
  float fieldOfView = 60.0f;
  /// What the screen is cleared to before the world is drawn.
  Color backgroundColor{0.05f, 0.06f, 0.09f, 1.0f};
  /// A camera flagged main is the main camera even when an older one exists.
  bool isMain = false;

  /// Screen width over height (1 for an empty screen).
  float Aspect() const;
  /// Screen pixels per world unit at `distance` in front of the camera (any distance when
  /// orthographic); a distance at or behind the camera counts as a tiny one.
  float PixelsPerUnit(float distance = 0.0f) const;

  /// A world point to screen pixels; z of the result is its distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// A screen point (z = distance in front of the camera) to the world.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;

  /// The projection as it stands now (node transform, screen size, settings).
  CameraView View() const;

  void Awake() override;

 private:
  Vec2 ScreenSize() const;

  friend class RenderWorld;
  RenderWorld* world_ = nullptr;  // set while registered
};

}  // namespace engine
