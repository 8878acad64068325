// Screen: the size of the screen (or window) in pixels and the sleep timeout. The window backend
// sets the size; headless runs set it themselves.
#pragma once

namespace engine {

class Log;

class Screen {
 public:
  /// Sleep timeout meaning "never dim or lock the screen".
  static constexpr int kNeverSleep = -1;
  /// Sleep timeout meaning "the system's own setting".
  static constexpr int kSystemSetting = -2;

  explicit Screen(Log& log) : log_(log) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Sets the size in pixels; sizes below 1 are refused with a warning and the old size kept.
  bool SetSize(int width, int height);

  int SleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

 private:
  Log& log_;
  int width_ = 720;
  int height_ = 1280;
  int sleepTimeout_ = kSystemSetting;
};

}  // namespace engine
