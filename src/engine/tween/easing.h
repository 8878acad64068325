// Easing curves of the tweening library: progress in [0, 1] to eased progress, exact at both ends.
#pragma once

#include "engine/tween/tween.h"

namespace engine {

/// The library's default curve for tweens that do not choose one.
inline constexpr Ease kDefaultEase = Ease::kOutQuad;

/// Eased progress for `t` in [0, 1]; 0 maps to exactly 0 and 1 to exactly 1.
float EaseProgress(Ease ease, float t);

}  // namespace engine
