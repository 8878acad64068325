// FramePacer: how long the loop sleeps after a frame. With working vsync presenting already
// waits for the display, so it sleeps nothing; without vsync, when presents turn out not to
// wait (some drivers ignore it), or while the window is minimised, it sleeps the rest of the
// frame's share of about 60 frames a second. A frame that was not presented (nothing drawn
// changed) did not wait for the display either: it sleeps the rest too, and does not count
// towards the judgement of vsync.
#pragma once

namespace engine {

/// Seconds since an arbitrary start, from SDL's high-resolution performance counter.
double PerformanceSeconds();

class FramePacer {
 public:
  static constexpr float kTargetSeconds = 1.0f / 60.0f;

  explicit FramePacer(bool vsync) : vsync_(vsync) {}

  /// Seconds to sleep after a frame (present included) that took `frameSeconds` of real time.
  float SleepAfter(float frameSeconds, bool minimised, bool presented = true);
  bool TrustsVsync() const { return vsync_; }

 private:
  // Frames measured before deciding whether presents wait.
  static constexpr int kProbeFrames = 30;

  bool vsync_;
  int probed_ = 0;
  float probeSum_ = 0.0f;
};

}  // namespace engine
