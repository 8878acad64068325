/*
 * Drives coroutines: a routine runs at once to its first wait, is stored with its wake conditions,
 * and is resumed by Tick when they are met. The runner owns the released handles and must destroy
 * them itself. Stored routines that end are marked first, and Sweep frees them once none is
 * running.
 */
#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

RoutineRunner::~RoutineRunner() {
  for (Entry& e : entries_) e.handle.destroy();
}

bool RoutineRunner::Resume(Entry& entry) {
  Routine::Handle handle = entry.handle;
  ++running_;
  handle.resume();
  --running_;
  auto& promise = handle.promise();
  if (promise.failure) {
    try {
      std::rethrow_exception(std::exchange(promise.failure, nullptr));
    } catch (const std::exception& e) {
      log_.Exception("routine: {}", e.what());
    } catch (...) {
      log_.Exception("routine: unknown failure");
    }
    return false;
  }
  if (handle.done()) return false;
  // Even a zero-second wait begun in frame 10 resumes in frame 11 at the soonest.
  entry.earliestFrame = time_.FrameCount() + 1;
  switch (promise.wait) {
    case Routine::WaitKind::kGameSeconds:
      entry.wakeTime = time_.GameTime() + promise.seconds;
      break;
    case Routine::WaitKind::kRealSeconds:
      entry.wakeTime = time_.RealTime() + promise.seconds;
      break;
    default:
      entry.wakeTime = 0.0;
      break;
  }
  return true;
}

void RoutineRunner::Start(Component& owner, Routine routine) {
  Entry entry{routine.Release(), Ref<Component>(&owner)};
  if (!entry.handle) return;
  if (Resume(entry)) {
    entries_.push_back(entry);
  } else {
    entry.handle.destroy();
  }
}

void RoutineRunner::StopAll(const Component& owner) {
  for (Entry& e : entries_) {
    if (e.owner.Get() == &owner) e.stopped = true;
  }
  Sweep();
}

void RoutineRunner::Tick() {
  // Routines started during the walk are appended and wait for a later frame.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (e.stopped) continue;
    Component* owner = e.owner.Get();
    // An inactive owner ends the routine for good; it is not paused until reactivation.
    if (owner == nullptr || !owner->IsActiveAndEnabled()) {
      e.stopped = true;
      continue;
    }
    if (time_.FrameCount() < e.earliestFrame) continue;
    const auto wait = e.handle.promise().wait;
    if (wait == Routine::WaitKind::kGameSeconds && time_.GameTime() < e.wakeTime) continue;
    if (wait == Routine::WaitKind::kRealSeconds && time_.RealTime() < e.wakeTime) continue;
    Entry copy = e;  // Resume may append to entries_ and move them
    const bool alive = Resume(copy);
    // Only the wait fields go back: a StopAll during the resume marks the stored entry, and
    // writing the whole copy would erase that mark. Index i still fits because Sweep removes
    // nothing while running_ is above 0.
    Entry& again = entries_[i];
    again.earliestFrame = copy.earliestFrame;
    again.wakeTime = copy.wakeTime;
    if (!alive) again.stopped = true;
  }
  Sweep();
}

void RoutineRunner::Sweep() {
  // Destroying now could free the frame of a coroutine that is still executing.
  if (running_ > 0) return;
  auto dead = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const Entry& e) { return !e.stopped; });
  for (auto it = dead; it != entries_.end(); ++it) it->handle.destroy();
  entries_.erase(dead, entries_.end());
}

}  // namespace engine
