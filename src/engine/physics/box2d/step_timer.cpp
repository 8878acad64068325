#include "engine/physics/box2d/step_timer.h"

#include <atomic>

#if DRIBO_OWN_BOX2D
#include <box2d/b2_timer.h>
#endif

// Where b2_timer.h keeps a start time to count from (neither Linux nor Apple, e.g. WebAssembly,
// has none), the timers can read a clock at all.
#if DRIBO_OWN_BOX2D && (defined(__linux__) || defined(__APPLE__))
#define DRIBO_BOX2D_TIMER_CLOCK 1
#include <sys/time.h>
#else
#define DRIBO_BOX2D_TIMER_CLOCK 0
#endif

namespace engine {

#if DRIBO_OWN_BOX2D

namespace {
// Process-wide: Box2D makes its timers deep inside b2World::Step, with no world to ask.
std::atomic<bool> g_timersOn{false};
bool TimersOn() {
  return g_timersOn.load(std::memory_order_relaxed);
}
}  // namespace

bool SetBox2DStepTimers(bool on) {
  if (on && !DRIBO_BOX2D_TIMER_CLOCK) return false;
  g_timersOn.store(on, std::memory_order_relaxed);
  return true;
}

bool Box2DStepTimersOn() {
  return TimersOn();
}

#else

bool SetBox2DStepTimers(bool /*on*/) {
  return false;
}

bool Box2DStepTimersOn() {
  return true;
}

#endif

}  // namespace engine

#if DRIBO_OWN_BOX2D

// The members follow b2_timer.h's layout for each platform. Where the header keeps no start time
// (neither Linux nor Apple, e.g. WebAssembly) the timers read nothing, as the library's own do.
b2Timer::b2Timer() {
  Reset();
}

#if defined(__linux__) || defined(__APPLE__)

void b2Timer::Reset() {
  if (!engine::TimersOn()) {
    m_start_sec = 0;
    m_start_usec = 0;
    return;
  }
  timeval t;
  gettimeofday(&t, nullptr);
  m_start_sec = static_cast<unsigned long long>(t.tv_sec);
  m_start_usec = static_cast<unsigned long long>(t.tv_usec);
}

float b2Timer::GetMilliseconds() const {
  if (!engine::TimersOn()) return 0.0f;
  timeval t;
  gettimeofday(&t, nullptr);
  const long long seconds = static_cast<long long>(t.tv_sec) - static_cast<long long>(m_start_sec);
  const long long micros = static_cast<long long>(t.tv_usec) - static_cast<long long>(m_start_usec);
  return 1000.0f * static_cast<float>(seconds) + 0.001f * static_cast<float>(micros);
}

#else

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
  return 0.0f;
}

#endif

#endif
