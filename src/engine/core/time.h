// Time: the time scale and the lengths of the current frame, in game time (scaled) and real time.
// Physics runs in fixed steps of 0.02 s of game time; a frame's real length is capped so that a
// stall does not make the game jump. The frame loop advances it.
#pragma once

#include <cstdint>

namespace engine {

class Log;

class Time {
 public:
  /// Length of one physics step, in seconds of game time.
  static constexpr float kFixedDeltaTime = 0.02f;
  /// Longest real frame the loop accepts, in seconds; longer frames count as this long.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  explicit Time(Log& log) : log_(log) {}

  /// Game time per real time: 0 freezes the game, 1 is normal speed.
  float TimeScale() const { return timeScale_; }
  /// Sets the time scale; negative or non-finite values are refused with a warning (scale 0 kept).
  void SetTimeScale(float scale);

  /// Game seconds of this frame; inside a physics step, the step's length.
  float DeltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  /// Real seconds of this frame (capped).
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float FixedDeltaTime() const { return kFixedDeltaTime; }
  /// Real seconds one physics step stands for at the current time scale.
  float FixedUnscaledDeltaTime() const;

  /// Game seconds since the run began.
  double GameTime() const { return gameTime_; }
  /// Real seconds since the run began (sum of capped frame lengths).
  double RealTime() const { return realTime_; }
  /// Frames begun so far; the first frame is 1.
  std::int64_t FrameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixedStep_; }

 private:
  friend class Engine;

  /// Begins a frame of `realSeconds` of real time (frame count and real time).
  void BeginFrame(float realSeconds);
  /// Advances game time by the frame at the current time scale; returns how many physics steps
  /// the frame runs. Separate from BeginFrame so that the first frame's creation steps count as
  /// part of that frame and a time scale they set already applies to it.
  int AdvanceGameTime();

  Log& log_;
  float timeScale_ = 1.0f;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
