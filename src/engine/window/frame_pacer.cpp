/*
 * Reads the clock and works out the sleep after each frame, judging vsync once from the first 30
 * frames presented with it on.
 */
#include "engine/window/frame_pacer.h"

#include <SDL.h>

namespace engine {

double PerformanceSeconds() {
  static const double kFrequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / kFrequency;
}

float FramePacer::SleepAfter(float frameSeconds, bool minimised, bool presented) {
  if (vsync_ && presented && probed_ < kProbeFrames) {
    probeSum_ += frameSeconds;
    // The limit is about 8.3 ms: 30 frames totalling 0.06 s average 2 ms, so vsync_ goes false for
    // good.
    if (++probed_ == kProbeFrames && probeSum_ / kProbeFrames < kTargetSeconds * 0.5f) {
      vsync_ = false;  // presents return at once: pace by sleeping instead
    }
  }
  if (vsync_ && presented && !minimised) return 0.0f;
  const float rest = kTargetSeconds - frameSeconds;
  return rest > 0.0f ? rest : 0.0f;
}

}  // namespace engine
