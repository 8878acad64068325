// Where the window test scene puts its shapes (world units, camera at the origin) and canvas
// items (canvas units), shared by the scene program and the tests that check its screenshots.
#pragma once

#include "engine/core/math.h"

namespace window_scene {

inline constexpr float kOrthographicSize = 5.0f;  // 10 world units from bottom to top
inline constexpr engine::Color kBackground{0.1f, 0.1f, 0.15f, 1.0f};
inline constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr engine::Color kBlue{0.1f, 0.3f, 1.0f, 1.0f};

inline constexpr float kShapeSize = 2.0f;
inline constexpr engine::Vec2 kCircleCentre{-1.4f, -0.5f};
inline constexpr engine::Vec2 kSquareCentre{1.4f, -0.5f};
inline constexpr engine::Vec2 kLabelCentre{0.0f, 2.5f};
inline constexpr float kLabelFontSize = 1.6f;

inline constexpr float kCanvasWidth = 720.0f;
inline constexpr float kCanvasHeight = 1280.0f;
inline constexpr engine::Vec2 kPanelSize{400.0f, 140.0f};
inline constexpr float kPanelBottom = 80.0f;
inline constexpr float kCaptionFontSize = 80.0f;

}  // namespace window_scene
