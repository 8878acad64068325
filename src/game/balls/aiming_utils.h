// Utils: the conversions between an angle in degrees and a direction vector that aiming and firing
// share.
#pragma once

#include "engine/core/math.h"

namespace dribo {

struct Utils {
  /// The unit vector at `degree` degrees counter-clockwise from +x.
  static engine::Vec2 xAxleDTV(float degree);
  /// The direction of `vec` in degrees, in [0, 360).
  static float xAxleVTD(engine::Vec2 vec);
};

}  // namespace dribo
