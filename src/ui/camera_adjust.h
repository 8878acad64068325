// Cameras fitted to the screen's shape, at start and whenever the screen changes size.
// CameraAdjustO keeps a fixed visible width on an orthographic camera for screens narrower than
// the reference; CameraAdjustP widens a perspective camera's field of view on screens taller than
// the reference. Both start from the camera's scene values each time, so a screen that becomes
// wide again gets them back.
#pragma once

#include <optional>

#include "ui/screen_adapter.h"

namespace dribo {

class CameraAdjustO : public ScreenAdapter {
 public:
  float ManualWidth = 720.0f;
  float ManualHeight = 1280.0f;

  /// Sets the orthographic size for the current screen.
  void Adapt() override;

 private:
  /// Half of the width, in world units, that must stay visible.
  float expectedFieldWidth = 3.6f;
  /// The camera's orthographic size as the scene set it, read at the first adaptation.
  std::optional<float> sceneSize_;
};

class CameraAdjustP : public ScreenAdapter {
 public:
  float ManualWidth = 720.0f;
  float ManualHeight = 1280.0f;

  /// Sets the field of view for the current screen.
  void Adapt() override;

 private:
  /// The camera's field of view as the scene set it, read at the first adaptation.
  std::optional<float> sceneFieldOfView_;
};

}  // namespace dribo
