/*
 * Turns capped real frame lengths into scaled game time and a count of whole physics steps,
 * carrying the unspent remainder between frames.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) {
    log_.Warning("Time: time scale {} refused, using 0", scale);
    scale = 0.0f;
  }
  timeScale_ = scale;
}

float Time::FixedUnscaledDeltaTime() const {
  return timeScale_ > 0.0f ? kFixedDeltaTime / timeScale_ : 0.0f;
}

void Time::BeginFrame(float realSeconds) {
  if (!std::isfinite(realSeconds) || realSeconds < 0.0f) realSeconds = 0.0f;
  unscaledDeltaTime_ = std::min(realSeconds, kMaximumDeltaTime);
  realTime_ += unscaledDeltaTime_;
  ++frameCount_;
}

int Time::AdvanceGameTime() {
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  gameTime_ += deltaTime_;
  fixedAccumulator_ += deltaTime_;
  // A small tolerance keeps a frame of exactly one step from losing it to rounding.
  constexpr double kTolerance = 1e-6;
  int steps = 0;
  // At scale 1, a 0.05 s frame from an empty accumulator gives two steps and leaves about 0.01 s
  // for the next frame.
  while (fixedAccumulator_ + kTolerance >= kFixedDeltaTime) {
    fixedAccumulator_ -= kFixedDeltaTime;
    ++steps;
  }
  // The tolerance can let the last subtraction end just below zero; clamping drops that tiny debt.
  if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
  return steps;
}

}  // namespace engine
