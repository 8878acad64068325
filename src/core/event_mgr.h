// EventMgr: the game's facade over the event bus. Its keys are the seven EventType values; pauses,
// dialogs, ball trails, ball returns and mount preparation travel over it. Failures are the bus's
// (EventError with its fixed message) and propagate to the caller.
#pragma once

#include <cstdint>
#include <string>

#include "core/callback.h"
#include "core/event_mgr_base.h"

namespace dribo {

class EventMgr : public EventMgrBase {
 public:
  enum class EventType : std::int32_t {
    TimePause = 0,        // no argument
    TimeResume = 1,       // no argument
    DlgShow = 2,          // no argument
    DlgDismiss = 3,       // no argument
    TrailEnable = 4,      // one bool: trails on or off
    DotReset = 5,         // no argument
    DotMountPrepare = 6,  // no argument
  };

  /// The enumerator's name ("TrailEnable"), or the number for a value outside the seven.
  static std::string Name(EventType type);
  friend std::string EventKeyName(EventType type) { return Name(type); }

  using EventMgrBase::Broadcast;
  /// Broadcasts the no-argument event `et`.
  static void Broadcast(EventType et);
  /// Broadcasts DotReset.
  static void BroadDotReset();
  /// Broadcasts TrailEnable with `value`.
  static void BroadTrail(bool value);

  /// Adds (or with `isAdd` false removes) a TrailEnable listener.
  static void ARTrailEnable(const Callback<bool>& callback, bool isAdd = true);
  /// Adds (or with `isAdd` false removes) a no-argument listener of `et`.
  static void ARNormal(EventType et, const Callback<>& callback, bool isAdd = true);
};

}  // namespace dribo
