// Cameras fitted once, at start, to the screen's shape. CameraAdjustO keeps a fixed visible width
// on an orthographic camera for screens narrower than the reference; CameraAdjustP widens a
// perspective camera's field of view on screens taller than the reference.
#pragma once

#include "engine/core/component.h"

namespace dribo {

class CameraAdjustO : public engine::Component {
 public:
  float ManualWidth = 720.0f;
  float ManualHeight = 1280.0f;

  void Start() override;

 private:
  /// Half of the width, in world units, that must stay visible.
  float expectedFieldWidth = 3.6f;
};

class CameraAdjustP : public engine::Component {
 public:
  float ManualWidth = 720.0f;
  float ManualHeight = 1280.0f;

  void Start() override;
};

}  // namespace dribo
