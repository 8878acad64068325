// Timed routines: C++20 coroutines that a component starts and the frame loop resumes.
//   co_await WaitFrame{};              resume in the next frame's routine phase
//   co_await WaitSeconds{s};           resume once s seconds of game time have passed (frozen at
//   scale 0) co_await WaitRealSeconds{s};       resume once s seconds of real time have passed
// A routine belongs to the component that started it and ends with it (destroyed or deactivated).
// A failure thrown inside a routine ends it and is logged as an exception entry.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Component;
class Log;
class Time;

struct WaitFrame {};
struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {
  float seconds;
};

class Routine {
 public:
  enum class WaitKind { kNone, kFrame, kGameSeconds, kRealSeconds };

  struct promise_type {
    WaitKind wait = WaitKind::kNone;
    float seconds = 0.0f;
    std::exception_ptr failure;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    std::suspend_always await_transform(WaitFrame) {
      wait = WaitKind::kFrame;
      return {};
    }
    std::suspend_always await_transform(WaitSeconds w) {
      wait = WaitKind::kGameSeconds;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(WaitRealSeconds w) {
      wait = WaitKind::kRealSeconds;
      seconds = w.seconds;
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Hands the coroutine over to a runner.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

/// Keeps the running routines and resumes them from the frame loop.
class RoutineRunner {
 public:
  RoutineRunner(Time& time, Log& log) : time_(time), log_(log) {}
  RoutineRunner(const RoutineRunner&) = delete;
  ~RoutineRunner();

  /// Runs `routine` at once up to its first wait, then keeps it for the frame loop.
  void Start(Component& owner, Routine routine);
  /// Ends every routine of `owner`.
  void StopAll(const Component& owner);
  /// Resumes every routine whose wait is over (the routine phase of a frame).
  void Tick();
  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    Routine::Handle handle;
    Ref<Component> owner;
    std::int64_t earliestFrame = 0;  // never resumed before this frame
    double wakeTime = 0.0;           // game or real seconds, by the wait kind
    bool stopped = false;
  };

  /// Resumes and records the new wait; false when the routine ended.
  bool Resume(Entry& entry);
  void Sweep();

  Time& time_;
  Log& log_;
  std::vector<Entry> entries_;
  int running_ = 0;  // nesting depth of Resume: sweeping waits until it is 0
};

}  // namespace engine
