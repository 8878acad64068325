// Tween: a weak handle to one tween or sequence of the tweening library. Every call on a handle
// whose tween has completed or been stopped does nothing (and IsActive() reads false), so holders
// never dangle. Setters return the handle for chaining; they are meant for the moment of building.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class TweenLibrary;

/// Easing curves. The library's default, used by every tween that does not choose, is kOutQuad.
enum class Ease : std::uint8_t { kLinear, kOutQuad, kInQuad, kInOutQuad };

/// Loop count meaning "repeat without end".
inline constexpr int kLoopForever = -1;

class Tween {
 public:
  Tween() = default;

  /// True while the tween exists: not yet completed, not stopped.
  bool IsActive() const;
  /// True for sequences.
  bool IsSequence() const;

  /// Tags the tween with an integer key for StopByKey.
  Tween& SetKey(int key);
  int Key() const;

  /// Plays on real time (true) instead of game time. Only the outermost sequence's mark counts.
  Tween& SetIndependentOfTimeScale(bool independent = true);

  /// Number of passes: 1 by default, kLoopForever for no end. Each pass restarts from the
  /// beginning.
  Tween& SetLoops(int loops);

  /// Easing curve of a property or value tween (sequences ignore it).
  Tween& SetEase(Ease ease);

  // Sequences only (no effect on other tweens):
  /// Places `tween` after everything already in the sequence; it leaves the top level and is
  /// reached only through the sequence from now on. A tween already nested or playing is refused.
  Tween& Append(Tween tween);
  /// Adds a pause of `seconds` at the end.
  Tween& AppendInterval(float seconds);
  /// Adds a call at the end; it runs when playback reaches it.
  Tween& AppendCallback(std::function<void()> callback);

  /// Stops the tween; with `complete`, first brings a finite one to its end state (properties at
  /// their final values, appended callbacks not run).
  void Kill(bool complete = false);

  bool operator==(const Tween&) const = default;

 private:
  friend class TweenLibrary;
  Tween(TweenLibrary* library, std::uint32_t index, std::uint32_t generation)
      : library_(library), index_(index), generation_(generation) {}

  TweenLibrary* library_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
