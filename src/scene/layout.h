// The scene's layout numbers, colours and resource names, in one place. UI sizes are canvas units
// of the 720 x 1280 reference screen; world sizes are world units (100 layout pixels each).
#pragma once

#include "engine/core/math.h"

namespace dribo::scene::layout {

// Screen canvas.
inline constexpr engine::Vec2 kReferenceResolution{720.0f, 1280.0f};

// Toasts: a dark rounded panel with one line of light text.
inline constexpr engine::Vec2 kToastSize{600.0f, 84.0f};
inline constexpr engine::Color kToastPanel{0.08f, 0.09f, 0.12f, 0.88f};
inline constexpr engine::Color kToastText{0.95f, 0.96f, 1.0f, 1.0f};
inline constexpr float kToastFontSize = 28.0f;

// Generated sprites the shell draws with.
inline constexpr const char* kPanelSprite = "rounded";


}  // namespace dribo::scene::layout
